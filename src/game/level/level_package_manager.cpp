/*
 * Works out whether a package is open, for sale or still to come from the catalogue's answer, then
 * the stored code, then the package's default. Buy writes the code that GetStatus reads back. No
 * status is cached, so a purchase or a cleared store shows at the next call.
 */
#include "game/level/level_package_manager.hpp"

#include <string>
#include <utility>

#include "engine/log/log.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/base/player_prefs_utils.hpp"
#include "game/money/level_block_extension.hpp"
#include "game/money/money_service.hpp"

namespace game {

LevelPackageManager::LevelPackageManager(MoneyService& moneyService,
                                         const PriceSetting& priceSetting,
                                         engine::PreferenceStore& prefs, HasLevels hasLevels)
    : _moneyService(moneyService),
      _priceSetting(priceSetting),
      prefs_(prefs),
      hasLevels_(std::move(hasLevels)) {}

LevelPachageStatus LevelPackageManager::GetStatus(LevelPackage levelPackage) const {
    // An empty function would throw if called, so it is tested first and then counts as "has
    // levels".
    if (hasLevels_ && !hasLevels_(levelPackage)) {
        // Nothing to play or to sell yet.
        return LevelPachageStatus::IN_DEVELOP;
    }
    const std::string key = PlayerPrefsUtils::PurchasePackageKey(levelPackage);
    const std::int32_t stored = prefs_.GetInt(key, 0);
    if (stored == 0) {
        return LevelBlockExtension::DefaultStatus(levelPackage);
    }
    // Guards the cast at the end: only a code with a matching status may become a
    // LevelPachageStatus, since callers branch on it.
    if (!LevelPachageStatusExtension::IsDefined(stored)) {
        engine::Log::Error("Package status under \"" + key + "\" is " + std::to_string(stored) +
                           ", not a status code; the package keeps its default status");
        return LevelBlockExtension::DefaultStatus(levelPackage);
    }
    return static_cast<LevelPachageStatus>(stored);
}

void LevelPackageManager::Buy(LevelPackage levelPackage) {
    prefs_.SetInt(PlayerPrefsUtils::PurchasePackageKey(levelPackage),
                  static_cast<std::int32_t>(LevelPachageStatus::OPEN));
}

bool LevelPackageManager::HasAvailableNewPackage(std::int64_t balance) const {
    for (const LevelPackage package : LevelPackageExtension::kAll) {
        // The status is tested before the price, so an open or unfinished package never counts,
        // however large the balance.
        if (GetStatus(package) == LevelPachageStatus::NEED_BUY_FOR_VIRTUAL_MONEY &&
            balance >= LevelBlockExtension::Price(package, _priceSetting)) {
            return true;
        }
    }
    return false;
}

}  // namespace game
