/*
 * Works out prices from the PriceSetting and the wagon count. Both are held by reference and read
 * at each call, so prices follow them and both must outlive the manager. Products are made in 64
 * bits and then cut to the 32-bit range. The shown wagon price and the count of affordable wagons
 * both come from WagonPrice, so they follow one rule.
 */
#include "game/money/price_manager.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/errors.hpp"
#include "game/money/level_block_extension.hpp"

namespace game {
namespace {

constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();

std::int32_t Clamp32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp(value, kMin32, kMax32));
}

}  // namespace

PriceManager::PriceManager(const PriceSetting& priceSetting, const WagonCountSource& trainManager)
    : _priceSetting(priceSetting), _trainManager(trainManager) {}

std::int32_t PriceManager::WagonPrice(std::int32_t base, std::int32_t wagonCount) {
    const int shift = std::max(wagonCount, 0);
    // Zero has to leave before the test below, which would give it the 32-bit minimum from 31
    // wagons on.
    if (base == 0) {
        return 0;
    }
    // 2^31 and beyond overflows for any non-zero base; below that the product fits 64 bits.
    if (shift >= 31) {
        return base > 0 ? std::numeric_limits<std::int32_t>::max()
                        : std::numeric_limits<std::int32_t>::min();
    }
    // A base of 100 with 3 wagons gives 100 x 8 = 800; with 25 wagons the product is 3355443200,
    // which is cut to 2147483647.
    return Clamp32(static_cast<std::int64_t>(base) * (std::int64_t{1} << shift));
}

std::int32_t PriceManager::GetWagonPrice() const {
    return WagonPrice(_priceSetting.Wagon, _trainManager.WagonCount());
}

std::int32_t PriceManager::AffordableWagons(std::int64_t balance, std::int32_t atMost) const {
    const std::int32_t owned = _trainManager.WagonCount();
    std::int32_t bought = 0;
    // With a base of 100, one wagon owned and a balance of 700, the prices run 200, 400, 800: two
    // are bought and 100 is left. An atMost of 0 or less gives 0.
    while (bought < atMost) {
        const std::int32_t price = WagonPrice(_priceSetting.Wagon, owned + bought);
        if (price > balance) {
            break;
        }
        balance -= price;
        ++bought;
    }
    return bought;
}

std::int32_t PriceManager::GetHintPrice(std::int32_t count) const {
    return Clamp32(static_cast<std::int64_t>(count) * _priceSetting.Hint);
}

std::int32_t PriceManager::GetLevelPackagePrice(LevelPackage levelPackage) const {
    return LevelBlockExtension::Price(levelPackage, _priceSetting);
}

std::int32_t PriceManager::Price(TrainType trainType, const PriceSetting& priceSetting) {
    if (trainType == TrainType::VAGON) {
        return priceSetting.Wagon;
    }
    throw engine::ArgumentOutOfRange(
        "trainType", "Train type code " + std::to_string(static_cast<std::int32_t>(trainType)));
}

}  // namespace game
