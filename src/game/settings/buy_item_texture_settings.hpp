#pragma once

#include <string>

namespace game {

// Pictures of the things bought with coins.
struct BuyItemTextureSettings {
    std::string Wagon = "wagon_buy";
    std::string Hint = "hint";

    bool operator==(const BuyItemTextureSettings&) const = default;
};

}  // namespace game
