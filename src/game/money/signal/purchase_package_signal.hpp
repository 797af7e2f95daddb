/*
 * Announces a bought level package and holds its own copy of it.
 */
#pragma once

#include "game/level/level_package.hpp"
#include "game/money/signal/base_purchase_signal.hpp"

namespace game {

class PurchasePackageSignal : public BasePurchaseSignal {
  public:
    explicit PurchasePackageSignal(game::LevelPackage levelPackage) : _levelPackage(levelPackage) {}
    game::LevelPackage LevelPackage() const { return _levelPackage; }

  private:
    // Qualified, since the accessor LevelPackage hides the type's name inside this class.
    game::LevelPackage _levelPackage;
};

}  // namespace game
