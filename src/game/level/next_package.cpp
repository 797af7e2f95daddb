/*
 * Chooses what to offer after a finished package, and the dialog text that goes with it. After
 * walks the packages in two passes, first over the open ones, then over those sold for coins, so
 * unfinished levels at hand win over any purchase. The result starts as AllDone, with no package
 * and a zero price, and stays so unless a pass fills it.
 */
#include "game/level/next_package.hpp"

#include <algorithm>
#include <vector>

#include "game/level/level_load_manager.hpp"
#include "game/level/level_package_manager.hpp"
#include "game/money/level_block_extension.hpp"

namespace game {

std::string_view NextPackage::BodyKey() const {
    switch (kind) {
        case Kind::Play:
            return "$dlg.congradulation.body.package.done.play";
        case Kind::Buy:
            return "$dlg.congradulation.body.package.done.buy";
        case Kind::SaveUp:
            return "$dlg.congradulation.body.package.done.save";
        case Kind::AllDone:
            break;
    }
    return "$dlg.congradulation.body.package.done.all";
}

NextPackage NextPackage::After(LevelPackage done, std::int64_t balance,
                               const LevelPackageManager& packages,
                               const LevelLoadManager& catalogue, const PriceSetting& prices) {
    // The packages in their order, starting with the one after the package done.
    const auto& all = LevelPackageExtension::kAll;
    const auto at = std::find(all.begin(), all.end(), done);
    // Rotates the list: with A, B, C, D and B done the order is C, D, A, and B itself is left out.
    // A package not found in kAll gives the whole list from its start.
    std::vector<LevelPackage> order(at == all.end() ? all.begin() : at + 1, all.end());
    order.insert(order.end(), all.begin(), at == all.end() ? all.begin() : at);

    NextPackage next;
    for (const LevelPackage p : order) {
        if (packages.GetStatus(p) == LevelPachageStatus::OPEN && !catalogue.Progress(p).Done() &&
            catalogue.Progress(p).total > 0) {
            next.kind = Kind::Play;
            next.package = p;
            return next;
        }
    }
    std::optional<LevelPackage> cheapest;
    for (const LevelPackage p : order) {
        if (packages.GetStatus(p) != LevelPachageStatus::NEED_BUY_FOR_VIRTUAL_MONEY) {
            continue;
        }
        const std::int32_t price = LevelBlockExtension::Price(p, prices);
        // The first affordable package in the order wins, even if a cheaper one follows.
        if (balance >= price) {
            next.kind = Kind::Buy;
            next.package = p;
            next.price = price;
            return next;
        }
        // The strict comparison keeps the earlier package on a tie: balance 50 and prices 80, 60,
        // 60 give the second.
        if (!cheapest || price < LevelBlockExtension::Price(*cheapest, prices)) {
            cheapest = p;
        }
    }
    if (cheapest) {
        next.kind = Kind::SaveUp;
        next.package = cheapest;
        next.price = LevelBlockExtension::Price(*cheapest, prices);
    }
    return next;
}

}  // namespace game
