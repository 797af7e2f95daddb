#include "game/editor/palette.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace game {

Palette::Palette(engine::Container& container) : otherItemController(container) {}

void Palette::Renew() {
    Clear();
    const auto add = [this]() -> OtherItemController& {
        OtherItemController& button = otherItemController->Create();
        paletteObjects.emplace_back(button);
        return button;
    };
    add().InitStone(StoneType::ROCK);
    add().InitStone(StoneType::STONE);
    add().InitStone(StoneType::TREE);
    add().InitRiver(RiverType::ONE);
    add().InitRiver(RiverType::ANGEL);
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
        if (OtherItemController* item = button.get(); item != nullptr && !item->destroyed()) {
            shown.push_back(item);
        }
    }
    return shown;
}

}  // namespace game
