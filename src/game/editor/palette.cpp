/*
 * Keeps the set of developer buttons in the inventory row, held as Refs because the scene owns the
 * buttons and may drop them first.
 */
#include "game/editor/palette.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/rules/obstacle_kinds.hpp"

namespace game {

Palette::Palette(engine::Container& container) : otherItemController(container) {}

void Palette::Renew() {
    Clear();
    const auto add = [this]() -> OtherItemController& {
        OtherItemController& button = otherItemController->Create();
        paletteObjects.emplace_back(button);
        return button;
    };
    // The order of these calls is the order of the stored buttons, and so the order Buttons
    // returns.
    for (const rules::ObstacleKind& kind : rules::kObstacleKinds) {
        add().InitStone(kind.type);
    }
    for (const rules::RiverKind& kind : rules::kRiverKinds) {
        add().InitRiver(kind.type);
    }
    add().InitPortal();
    add().InitStation();
}

void Palette::Clear() {
    for (const auto& button : paletteObjects) {
        if (OtherItemController* item = button.get()) {
            item->scene().Destroy(item->gameObject());
        }
    }
    paletteObjects.clear();
}

std::vector<OtherItemController*> Palette::Buttons() const {
    std::vector<OtherItemController*> shown;
    for (const auto& button : paletteObjects) {
        // A button can be marked destroyed while its Ref still yields a pointer, so both are
        // checked.
        if (OtherItemController* item = button.get(); item != nullptr && !item->destroyed()) {
            shown.push_back(item);
        }
    }
    return shown;
}

}  // namespace game
