#pragma once

#include <optional>

#include "engine/di/lazy.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/di/signal_bus.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "game/money/level_pachage_status.hpp"
#include "game/rules/level/level_package.hpp"

namespace engine {
class Button;
class Image;
class Text;
class Widget;
}  // namespace engine

namespace game {

class PurchaseDialogs;
class GameFlow;
class LevelLoadManager;
class LevelPackageManager;
class LevelSelectController;
class LevelTypeMoney;
class MoneyService;
struct MenuButtonSpritesSettings;
struct PriceSetting;

// One package on the start menu: its picture follows its status; open, it shows how many of
// its levels are complete ("12 / 35") and plays the package's next level, and its small grid
// button ("LevelsBtn_<PACKAGE>") opens the package's level grid; for sale, it shows the
// price, bright while the coins pay for it and faded while not, and opens the purchase
// dialog; coming later, it is locked. Follows purchases, the balance, completed levels and a
// progress reset.
class LevelPackageBtn : public engine::Component, public engine::IInjectable {
  public:
    engine::Ref<engine::GameObject> locked;
    engine::Ref<LevelTypeMoney> levelTypeMoneyVirtual;
    LevelPackage levelPackage = LevelPackage::TUTORIAL;
    engine::Ref<engine::Button> startBtn;
    // The package's name: centred, or raised above the price tag or lock when one shows.
    engine::Ref<engine::Widget> nameLabel;
    // "12 / 35" under the name of an open package; the mark beside it once all are done.
    engine::Ref<engine::Text> progressLabel;
    engine::Ref<engine::GameObject> doneMark;
    // Shown while the package is open.
    engine::Ref<engine::Button> levelsBtn;
    engine::Ref<LevelSelectController> levelSelect;

    void Inject(engine::Container& container) override;
    void Awake() override;
    void OnDestroy() override;

    LevelPachageStatus status() const { return _status; }
    // For sale, and the balance pays for it now.
    bool affordable() const;

  private:
    void UpdateView();
    void ShowPrice();
    void ShowProgress();
    void OnClick();
    void OnPurchase(LevelPackage bought);
    void OnReset();
    engine::Routine RefreshNextFrame();

    const PriceSetting* _priceSetting = nullptr;
    LevelLoadManager* levelLoadManager = nullptr;
    std::optional<engine::Lazy<GameFlow>> controller;
    std::optional<engine::Lazy<PurchaseDialogs>> dialogManager;
    LevelPackageManager* _levelPackageManager = nullptr;
    const MenuButtonSpritesSettings* buttonSprites = nullptr;
    engine::SignalBus* signalBus_ = nullptr;
    engine::Subscription purchase_;
    engine::Subscription reset_;
    engine::Subscription moneyChange_;
    engine::Subscription levelComplete_;
    MoneyService* money_ = nullptr;
    LevelPachageStatus _status = LevelPachageStatus::NONE;
};

}  // namespace game
