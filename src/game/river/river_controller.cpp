/*
 * Keeps a river tile's angle, its count of quarter turns and its map entry in step. A tap in
 * Update and a call of SetRotate both change angle and count first, then report the new count
 * through BoardObject::Turned.
 */
#include "game/river/river_controller.hpp"

#include "engine/di/container.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/map/board_object.hpp"
#include "game/map/cell_drag.hpp"
#include "game/map/cell_rule.hpp"
#include "game/settings/game_setting.hpp"

namespace game {

void RiverController::Inject(engine::Container& container) {
    _setting = &container.Resolve<GameSetting>();
}

void RiverController::Update() {
    if (!CellDrag::TappedInEditor(*this, _setting != nullptr && _setting->isDebug)) {
        return;
    }
    transform().SetLocalRotation(transform().localRotation() + 90.0f);
    // The count wraps, so a tap at 3 gives 0 while the angle goes on by 90 degrees.
    _rotate = (_rotate + 1) % 4;
    BoardObject::Turned(gameObject(), _rotate);
}

void RiverController::SetRotate(std::int32_t value) {
    _rotate = value;
    transform().SetLocalRotation(transform().localRotation() + 90.0f * static_cast<float>(value));
    BoardObject::Turned(gameObject(), _rotate);
}

Vector3Int RiverController::GetVector() const {
    return game::GetVector(transform().position());
}

}  // namespace game
