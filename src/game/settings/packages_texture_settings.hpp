#pragma once

#include <string>

namespace game {

// Pictures of the level packages.
struct PackagesTextureSettings {
    std::string Portal = "package_portal";
    std::string Simple = "package_simple";
    std::string Static = "package_static";
    std::string Bridge = "package_bridge";
    // The two packages sold beyond the first four.
    std::string Crossroads = "package_crossroads";
    std::string Small = "package_small";

    bool operator==(const PackagesTextureSettings&) const = default;
};

}  // namespace game
