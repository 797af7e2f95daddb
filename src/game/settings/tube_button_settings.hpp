#pragma once

#include <string>

namespace game {

// Pictures (sprite names) of the piece kinds on inventory buttons.
struct TubeButtonSettings {
    std::string Line1 = "inv_line1";  // a row of cell tiles: the length at a glance
    std::string Line2 = "inv_line2";
    std::string Line3 = "inv_line3";
    std::string Line4 = "inv_line4";
    std::string Station = "station";
    std::string Angle = "tube_angel";
    std::string Bridge = "tube_bridge";

    bool operator==(const TubeButtonSettings&) const = default;
};

}  // namespace game
