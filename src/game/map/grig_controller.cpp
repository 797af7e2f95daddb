/*
 * Draws the borders of the board's cells as thin line objects, children of this one, each time the
 * component is enabled. Cells are centred on whole coordinates, so the lines run at halves.
 */
#include "game/map/grig_controller.hpp"

#include "engine/di/container.hpp"
#include "engine/render/renderers.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/map/game_map_service.hpp"

namespace game {

void GrigController::Inject(engine::Container& container) {
    _mapService = container.TryResolve<GameMapService>();
}

void GrigController::Show() {
    // One line more than there are rows, to close the last one: 12 rows give y from -0.5 to 11.5.
    for (int i = 0; i <= GameMapService::Hight; ++i) {
        const float y = static_cast<float>(i) - 0.5f;
        // The ends 8.5 here and 11.5 below are the far edges of 9 columns and 12 rows, written by
        // hand; they must follow any change to Wight or Hight.
        DrawLine({-0.5f, y, kLineZ}, {8.5f, y, kLineZ}, kLineColor, 0.0f);
    }
    for (int c = 0; c <= GameMapService::Wight; ++c) {
        const float x = static_cast<float>(c) - 0.5f;
        DrawLine({x, -0.5f, kLineZ}, {x, 11.5f, kLineZ}, kLineColor, 0.0f);
    }
}

void GrigController::DrawLine(engine::Vec3 start, engine::Vec3 end, engine::Color color,
                              float /*duration*/) {
    engine::GameObject& line = scene().CreateObject("Line", &gameObject());
    line.transform().SetPosition(start);
    auto& renderer = line.AddComponent<engine::LineRenderer>();
    renderer.startColor = color;
    renderer.endColor = color;
    renderer.startWidth = kLineWidth;
    renderer.endWidth = kLineWidth;
    // The points are world positions, so the parent's place, turn or scale must not be applied to
    // them.
    renderer.useWorldSpace = true;
    renderer.points = {start, end};
}

}  // namespace game
