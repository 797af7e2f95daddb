#pragma once

#include <cstdint>

#include "game/money/wagon_count_source.hpp"
#include "game/rules/level/level_package.hpp"
#include "game/rules/level/train_type.hpp"
#include "game/settings/price_setting.hpp"

namespace game {

// Prices of what coins buy. Every base price is the PriceSetting's; only the wagon price
// is computed: it doubles with every wagon already owned.
class PriceManager {
  public:
    PriceManager(const PriceSetting& priceSetting, const WagonCountSource& trainManager);

    // Wagon x 2^wagons owned; held at the largest 32-bit value once it would not fit.
    std::int32_t GetWagonPrice() const;
    // How many wagons the balance buys one after another (each one doubles the next
    // price), counting no further than atMost.
    std::int32_t AffordableWagons(std::int64_t balance, std::int32_t atMost) const;
    // count x Hint, held within 32 bits.
    std::int32_t GetHintPrice(std::int32_t count) const;
    std::int32_t GetLevelPackagePrice(LevelPackage levelPackage) const;

    // The doubling rule on its own: base x 2^wagonCount, within [0, INT32_MAX] for a
    // base of 0 or more; a negative count counts as none.
    static std::int32_t WagonPrice(std::int32_t base, std::int32_t wagonCount);
    // Base price by train kind: Wagon for VAGON, without the doubling. The engine has no
    // price: engine::ArgumentOutOfRange("trainType").
    static std::int32_t Price(TrainType trainType, const PriceSetting& priceSetting);

  private:
    const PriceSetting& _priceSetting;
    const WagonCountSource& _trainManager;
};

}  // namespace game
