/*
 * Keeps a cached coin balance in step with the preference store. Plus and Minus go through Change,
 * which writes a difference, reads the result back and fires MoneyChangeSignal; changes made
 * elsewhere arrive through the subscription and go through FollowStored. Initialize has to run
 * first: until then the cache is 0 and no outside change is followed.
 */
#include "game/money/money_service.hpp"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/di/signal_bus.hpp"
#include "engine/log/log.hpp"
#include "game/base/player_prefs_utils.hpp"
#include "game/money/signal/money_change_signal.hpp"

namespace game {

MoneyService::MoneyService(engine::PreferenceStore& prefs, engine::SignalBus& signalBus)
    : prefs_(prefs), signalBus_(signalBus) {}

void MoneyService::Initialize() {
    balance_ = prefs_.GetInt(PlayerPrefsUtils::BALANCE, 0);
    if (balance_ < 0) {
        engine::Log::Error("balance " + std::to_string(balance_) +
                           " is below 0 in the preferences: it reads as 0");
        balance_ = 0;
        prefs_.SetInt(PlayerPrefsUtils::BALANCE, 0);
    }
    stored_ = prefs_.OnStoredChange([this](const std::vector<std::string>& keys) {
        if (!changing_ &&
            std::find(keys.begin(), keys.end(), PlayerPrefsUtils::BALANCE) != keys.end()) {
            FollowStored();
        }
    });
}

void MoneyService::FollowStored() {
    const int32_t stored = std::max(prefs_.GetInt(PlayerPrefsUtils::BALANCE, 0), 0);
    if (stored == balance_) {
        return;
    }
    balance_ = stored;
    signalBus_.Fire(MoneyChangeSignal(balance_));
}

void MoneyService::Plus(int32_t money) {
    Change(static_cast<int64_t>(balance_) + money);
}

void MoneyService::Minus(int32_t money) {
    Change(static_cast<int64_t>(balance_) - money);
}

void MoneyService::Change(int64_t newBalance) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // With a balance of 50, Minus(80) asks for -30; the target becomes 0, so -50 is what gets
    // written.
    const int64_t target = std::clamp<int64_t>(newBalance, 0, kMax);
    // Raised around the write so that a stored-change callback arriving during it is not announced
    // a second time by FollowStored.
    changing_ = true;
    prefs_.AddInt(PlayerPrefsUtils::BALANCE, target - balance_, 0, static_cast<int32_t>(kMax));
    changing_ = false;
    // What another game added meanwhile came in with the write.
    balance_ = std::max(prefs_.GetInt(PlayerPrefsUtils::BALANCE, 0), 0);
    signalBus_.Fire(MoneyChangeSignal(balance_));
}

}  // namespace game
