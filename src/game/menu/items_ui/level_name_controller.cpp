/*
 * Composes the fixed Russian level names and puts the full one on the label when a level loads.
 * The two name builders are static, so other menus can use them without an instance.
 */
#include "game/menu/items_ui/level_name_controller.hpp"

#include "engine/ui/text.hpp"

namespace game {

std::string LevelNameController::LevelName(const LevelPath& levelPath) {
    return "Уровень " + LevelPackageExtension::ToString(levelPath.Package()) + " " +
           std::to_string(levelPath.Number());
}

std::string LevelNameController::LevelNumberName(int number) {
    return "Уровень " + std::to_string(number);
}

void LevelNameController::LoadLevel(const LevelPath& levelPath) {
    if (engine::Text* label = text.get()) {
        label->text = LevelName(levelPath);
    }
}

}  // namespace game
