/*
 * Tells receivers which package was bought.
 */
#pragma once

#include "game/money/signal/base_purchase_signal.hpp"
#include "game/rules/level/level_package.hpp"

namespace game {

class PurchasePackageSignal : public BasePurchaseSignal {
  public:
    // The type is written with game:: because the getter below has the same name and hides it
    // inside the class.
    explicit PurchasePackageSignal(game::LevelPackage levelPackage) : _levelPackage(levelPackage) {}
    game::LevelPackage LevelPackage() const { return _levelPackage; }

  private:
    game::LevelPackage _levelPackage;
};

}  // namespace game
