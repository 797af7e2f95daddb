/*
 * Keeps the balance in memory and writes each change through to the preferences. Plus and Minus
 * both end in Change, which clamps, stores and announces in that order. Initialize must run before
 * them, or a change would start from 0 and overwrite the stored coins.
 */
#include "game/money/money_service.hpp"

#include <algorithm>
#include <limits>

#include "engine/di/signal_bus.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/base/player_prefs_utils.hpp"
#include "game/money/signal/money_change_signal.hpp"

namespace game {

MoneyService::MoneyService(engine::PreferenceStore& prefs, engine::SignalBus& signalBus)
    : prefs_(prefs), signalBus_(signalBus) {}

void MoneyService::Initialize() {
    balance_ = prefs_.GetInt(PlayerPrefsUtils::BALANCE, 0);
}

void MoneyService::Plus(int32_t money) {
    // Widened before adding: 2147483647 + 1 is 2147483648 here, which Change then holds at
    // 2147483647.
    Change(static_cast<int64_t>(balance_) + money);
}

void MoneyService::Minus(int32_t money) {
    Change(static_cast<int64_t>(balance_) - money);
}

void MoneyService::Change(int64_t newBalance) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    balance_ = static_cast<int32_t>(std::clamp(newBalance, kMin, kMax));
    prefs_.SetInt(PlayerPrefsUtils::BALANCE, balance_);
    signalBus_.Fire(MoneyChangeSignal(balance_));
}

}  // namespace game
