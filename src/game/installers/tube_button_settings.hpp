#pragma once

#include <string>

namespace game {

// Pictures (sprite names) of the piece kinds on inventory buttons.
struct TubeButtonSettings {
    std::string Line1 = "tube_line1";
    std::string Line2 = "tube_line2";
    std::string Line3 = "tube_line3";
    std::string Line4 = "tube_line4";
    std::string Station = "station";
    std::string Angle = "tube_angel";
    std::string Bridge = "tube_bridge";

    bool operator==(const TubeButtonSettings&) const = default;
};

}  // namespace game
