#pragma once

#include <cstdint>

#include <functional>

#include "game/money/level_pachage_status.hpp"
#include "game/money/package_stock.hpp"
#include "game/rules/level/level_package.hpp"
#include "game/settings/price_setting.hpp"

namespace engine {
class PreferenceStore;
}

namespace game {

class MoneyService;

// The status of each level package: open, for sale or coming later. A package's purchase is
// kept under its text form ("BRIDGE"); 0 or no key means its default status.
class LevelPackageManager : public PackageStock {
  public:
    // Whether the catalogue holds any level of a package; none: every package has levels.
    using HasLevels = std::function<bool(LevelPackage)>;

    LevelPackageManager(MoneyService& moneyService, const PriceSetting& priceSetting,
                        engine::PreferenceStore& prefs, HasLevels hasLevels = {});

    // A package without a level is IN_DEVELOP whatever is stored. A stored status that is
    // not one of the codes is not trusted: the default applies and an error names the key.
    LevelPachageStatus GetStatus(LevelPackage levelPackage) const;
    // Stores the package as OPEN; no coins, no signal.
    void Buy(LevelPackage levelPackage) override;
    // A package for sale that the given balance pays for (an equal balance is enough), as
    // the purchase itself judges it.
    bool HasAvailableNewPackage(std::int64_t balance) const;

  private:
    MoneyService& _moneyService;
    const PriceSetting& _priceSetting;
    engine::PreferenceStore& prefs_;
    HasLevels hasLevels_;
};

}  // namespace game
