#pragma once

#include <string>

namespace game {

// Pictures of a level or package button by its state.
struct MenuButtonSpritesSettings {
    std::string openButton = "button_open";
    std::string needBuyVirtualMoneyButton = "button_buy";
    std::string developButton = "button_develop";

    bool operator==(const MenuButtonSpritesSettings&) const = default;
};

}  // namespace game
