/*
 * Builds the templates from which track pieces and the station are made. A template is a callable
 * that keeps a PieceLayout and, given a scene and a parent, has BuildPiece assemble the objects,
 * wire them into a TubeController and return the root. The cell count comes from the rules by
 * piece type, so picture, collider and shadow share one length. A station goes the same way but
 * has a StationController and two signs in place of the role overlays and wrong-place markers.
 */
#include "game/tube/tube_prefabs.hpp"

#include <string>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/render/renderers.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/map/point_controller.hpp"
#include "game/rules/shape_table.hpp"
#include "game/tube/connector_controller.hpp"
#include "game/tube/station_controller.hpp"
#include "game/tube/tube_controller.hpp"

namespace game {
namespace {

// A piece template: its kind's row names it and its picture, the rules' shape table gives its
// cells and ends.
struct PieceLayout {
    // The views do not own their text: a template keeps them for as long as it lives, so the text
    // must last as long, as string literals do.
    std::string_view templateName;
    TubeType type;
    std::string_view picture;
    bool station = false;
};

void AddSprite(engine::GameObject& object, const std::string& sprite, engine::Vec2 size,
               engine::Vec2 offset) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.size = size;
    renderer.offset = offset;
}

// An overlay: one picture over the whole piece, or one per cell.
engine::GameObject& AddOverlay(engine::Scene& scene, engine::GameObject& image, const char* name,
                               const std::string& sprite, int cells, bool perCell) {
    engine::GameObject& overlay = scene.CreateObject(name, &image);
    overlay.transform().SetLocalPosition({0.0f, 0.0f, -0.01f});
    if (perCell) {
        for (int k = 0; k < cells; ++k) {
            AddSprite(overlay, sprite, {1.0f, 1.0f}, {static_cast<float>(k), 0.0f});
        }
    } else {
        AddSprite(overlay, sprite, {static_cast<float>(cells), 1.0f},
                  {0.5f * static_cast<float>(cells - 1), 0.0f});
    }
    overlay.SetActive(false);
    return overlay;
}

engine::GameObject& BuildPiece(engine::Scene& scene, engine::GameObject* parent,
                               const PieceLayout& shape) {
    const std::int32_t cells = rules::PieceCellCount(shape.type);
    const auto length = static_cast<float>(cells);
    const engine::Vec2 span{length, 1.0f};
    // The root stands on the centre of the first cell, not of the piece: for 3 cells the middle is
    // 0.5 * (3 - 1) = 1, and the span of 3 runs from -0.5 to 2.5.
    const engine::Vec2 middle{0.5f * (length - 1.0f), 0.0f};

    engine::GameObject& root =
        scene.CreateObject(std::string(shape.templateName) + "(Clone)", parent);
    auto& collider = root.AddComponent<engine::BoxCollider>();
    collider.center = middle;
    collider.size = span;
    auto& tube = root.AddComponent<TubeController>();
    tube._tubeType = shape.type;

    engine::GameObject& image = scene.CreateObject("Image", &root);
    image.transform().SetLocalPosition(TubeController::kImageOffset);
    AddSprite(image, std::string(shape.picture), span, middle);
    tube._image = &image;
    if (!shape.station) {
        // The role overlays hang on the image, so they move with it in a drag and take its tint.
        tube._staticProjection =
            &AddOverlay(scene, image, "StaticProjection", "overlay_static", cells, true);
        tube._hintProjection = &AddOverlay(scene, image, "HintProjection",
                                           LengthPicture("overlay_hint", cells), cells, false);
        tube._decorateProjection =
            &AddOverlay(scene, image, "DecorateProjection", "overlay_decorate", cells, true);
    }

    // Hangs on the root, not the image, so the shadow stays on the cells the piece would take
    // while the picture follows the pointer.
    engine::GameObject& shadow = scene.CreateObject("MoveProjection", &root);
    shadow.transform().SetLocalPosition({0.0f, 0.0f, -0.1f});
    AddSprite(shadow, LengthPicture("shadow", cells), span, middle);
    shadow.SetActive(false);
    tube._moveProjection = &shadow;
    if (!shape.station) {
        // In front of every resting picture, on the cells the piece holds or would take.
        engine::GameObject& wrong = scene.CreateObject("WrongProjection", &root);
        wrong.transform().SetLocalPosition({0.0f, 0.0f, -0.65f});
        // Added in cell order, because ShowWrong enables renderer k by what CellClashes says of
        // cell k.
        for (int k = 0; k < cells; ++k) {
            AddSprite(wrong, "overlay_wrong", {1.0f, 1.0f}, {static_cast<float>(k), 0.0f});
        }
        wrong.SetActive(false);
        tube._wrongProjection = &wrong;
    }

    tube._connectors = ConnectorController::AddEnds(
        scene, root,
        shape.station ? rules::StationTemplateEnds() : rules::PieceTemplateEnds(shape.type));
    PointController::AddMarkers(scene, root, rules::PieceShape(shape.type, 0).Cells());
    if (shape.station) {
        // The station's shape lists its start end first.
        for (ConnectorController* c : tube._connectors) {
            // JoinPlay files the ends by shapeEnd, so this must be set before the piece joins;
            // otherwise EndAt(0) need not be the start end.
            c->shapeEnd = c->gameObject().name() == StationController::kStartConnectorName ? 0 : 1;
        }
        auto& station = root.AddComponent<StationController>();
        station.tube = &tube;
        // Start and finish tell apart by a sign, not by where the engine stands.
        const auto sign = [&](const char* name, const char* sprite, float x) {
            engine::GameObject& object = scene.CreateObject(name, &root);
            object.transform().SetLocalPosition({0.0f, 0.0f, -0.6f});
            AddSprite(object, sprite, {0.62f, 0.62f}, {x, 0.0f});
            object.SetActive(false);
            return &object;
        };
        station.startSign = sign("StartSign", "sign_start", 0.0f);  // clear of the engine
        station.finishSign = sign("FinishSign", "sign_finish", 0.5f);
    }
    return root;
}

engine::ObjectTemplate PieceTemplate(PieceLayout shape) {
    // Captured by value, since the parameter is gone by the time the template is called.
    return [shape](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        return BuildPiece(scene, parent, shape);
    };
}

}  // namespace

// One cell takes the bare stem and longer pieces a suffix: the stem shadow gives shadow for 1 cell
// and shadow_3 for 3.
std::string LengthPicture(std::string_view stem, int cells) {
    return cells == 1 ? std::string(stem) : std::string(stem) + "_" + std::to_string(cells);
}

engine::ObjectTemplate MakePiecePrefab(TubeType type) {
    const rules::PieceKind& kind = rules::KindOf(type);
    return PieceTemplate({kind.templateName, kind.type, kind.picture});
}

engine::ObjectTemplate MakeTube2StationPrefab() {
    // The type LINE2 sets the station's length; the last flag is what makes BuildPiece give it
    // station ends, a StationController and signs.
    return PieceTemplate({"Tube2StationPrefab", TubeType::LINE2, "station", true});
}

}  // namespace game
