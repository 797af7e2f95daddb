#pragma once

#include <string>

namespace game {

// Pictures of the fixed board objects on the developer palette; Train serves both kinds.
struct OtherItemTextureSettings {
    std::string Rock = "rock";
    std::string Tree = "tree";
    std::string Stone = "stone";
    std::string Portal = "portal";
    std::string Train = "train";
    std::string River = "river";
    std::string RiverAngel = "river_angel";

    bool operator==(const OtherItemTextureSettings&) const = default;
};

}  // namespace game
