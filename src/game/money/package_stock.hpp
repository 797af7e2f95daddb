#pragma once

#include "game/rules/level/level_package.hpp"

namespace game {

// Where a bought package is delivered (the package catalogue, LevelPackageManager): it is
// stored as open.
class PackageStock {
  public:
    virtual ~PackageStock() = default;
    // Stores the package as OPEN; no coins, no signal.
    virtual void Buy(LevelPackage levelPackage) = 0;
};

}  // namespace game
