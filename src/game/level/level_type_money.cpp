/*
 * Turns a price into label text, and does nothing while no label is set.
 */
#include "game/level/level_type_money.hpp"

#include <string>

#include "engine/ui/text.hpp"

namespace game {

void LevelTypeMoney::SetPrice(std::int32_t value) {
    if (engine::Text* label = price.get()) {
        label->text = std::to_string(value);
    }
}

}  // namespace game
