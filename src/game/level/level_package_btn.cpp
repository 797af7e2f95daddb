/*
 * Keeps one package's menu entry in step with a cached status that decides what is drawn and what
 * a click does. Inject fetches the services, then Awake subscribes, reads the first status and
 * draws. From then on signals lead either to a full redraw through UpdateView or to a partial one
 * through ShowPrice or ShowProgress. Services and widget references are tested before use, so a
 * partly wired panel shows less instead of failing.
 */
#include "game/level/level_package_btn.hpp"

#include <string>

#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"
#include "game/level/game_flow.hpp"
#include "game/level/level_load_manager.hpp"
#include "game/level/level_package_manager.hpp"
#include "game/level/level_type_money.hpp"
#include "game/level/signal/level_complete_signal.hpp"
#include "game/level/signal/reset_progress_signal.hpp"
#include "game/menu/elements/level_select_controller.hpp"
#include "game/money/level_block_extension.hpp"
#include "game/money/money_service.hpp"
#include "game/money/purchase_dialogs.hpp"
#include "game/money/signal/money_change_signal.hpp"
#include "game/money/signal/purchase_package_signal.hpp"
#include "game/settings/menu_button_sprites_settings.hpp"
#include "game/settings/price_setting.hpp"

namespace game {

namespace {

// Vertical offset of the name when a price tag, a lock or the progress line shares the button with
// it; otherwise UpdateView sets 0.
constexpr float kRaisedName = 28.0f;

}  // namespace

void LevelPackageBtn::Inject(engine::Container& container) {
    _priceSetting = container.TryResolve<PriceSetting>();
    levelLoadManager = container.TryResolve<LevelLoadManager>();
    controller.emplace(container);
    dialogManager.emplace(container);
    _levelPackageManager = container.TryResolve<LevelPackageManager>();
    buttonSprites = container.TryResolve<MenuButtonSpritesSettings>();
    signalBus_ = container.TryResolve<engine::SignalBus>();
    money_ = container.TryResolve<MoneyService>();
}

void LevelPackageBtn::Awake() {
    if (signalBus_ != nullptr) {
        purchase_ = signalBus_->Listen<PurchasePackageSignal>(
            [this](const PurchasePackageSignal& signal) { OnPurchase(signal.LevelPackage()); });
        reset_ = signalBus_->Listen<ResetProgressSignal>(
            [this](const ResetProgressSignal&) { OnReset(); });
        // Affordability and progress change while the panel waits under the play screen.
        moneyChange_ = signalBus_->Listen<MoneyChangeSignal>(
            [this](const MoneyChangeSignal&) { ShowPrice(); });
        levelComplete_ = signalBus_->Listen<LevelCompleteSignal>(
            [this](const LevelCompleteSignal&) { ShowProgress(); });
    }
    // Has to come before UpdateView, which draws from this status. Without a package manager it
    // stays NONE, and the start button then takes no clicks.
    if (_levelPackageManager != nullptr) {
        _status = _levelPackageManager->GetStatus(levelPackage);
    }
    UpdateView();
    if (engine::Button* b = startBtn.get()) {
        // Listeners are added here and not in UpdateView, which runs again after a purchase or a
        // reset and would add them a second time.
        b->AddListener([this] { OnClick(); });
    }
    if (engine::Button* b = levelsBtn.get()) {
        b->AddListener([this] {
            // The status is tested at the click, so a package bought after Awake opens its grid
            // through this same listener.
            if (_status == LevelPachageStatus::OPEN) {
                if (LevelSelectController* grid = levelSelect.get()) {
                    grid->Open(levelPackage);
                }
            }
        });
    }
}

// The signal callbacks hold a raw this, so the subscriptions must end before the object does.
void LevelPackageBtn::OnDestroy() {
    purchase_.Reset();
    reset_.Reset();
    moneyChange_.Reset();
    levelComplete_.Reset();
}

// With a price of 300, a balance of 300 pays and 299 does not. The answer is false for a package
// that is not for sale and when the balance or the prices cannot be read.
bool LevelPackageBtn::affordable() const {
    return _status == LevelPachageStatus::NEED_BUY_FOR_VIRTUAL_MONEY && money_ != nullptr &&
           _priceSetting != nullptr &&
           money_->Balance() >= LevelBlockExtension::Price(levelPackage, *_priceSetting);
}

void LevelPackageBtn::ShowProgress() {
    const bool open = _status == LevelPachageStatus::OPEN && levelLoadManager != nullptr;
    // Progress is asked for only when the package is open; otherwise an empty value stands in and
    // the label below is hidden.
    const LevelLoadManager::PackageProgress progress =
        open ? levelLoadManager->Progress(levelPackage) : LevelLoadManager::PackageProgress{};
    // An open package with no levels shows neither "0 / 0" nor the done mark.
    const bool shown = open && progress.total > 0;
    if (engine::Text* label = progressLabel.get()) {
        label->gameObject().SetActive(shown);
        label->text = std::to_string(progress.complete) + " / " + std::to_string(progress.total);
    }
    if (engine::GameObject* mark = doneMark.get()) {
        mark->SetActive(shown && progress.Done());
    }
    // Only raises the name and never lowers it: when no progress shows, the offset chosen by
    // UpdateView for a price tag or a lock has to stay.
    if (engine::Widget* name = nameLabel.get(); name != nullptr && shown) {
        name->offset.y = kRaisedName;
    }
}

void LevelPackageBtn::UpdateView() {
    engine::Log::Info("init " + LevelPachageStatusExtension::ToString(_status) + " " +
                      LevelPackageExtension::ToString(levelPackage));
    if (engine::Button* b = startBtn.get()) {
        b->gameObject().SetActive(true);
        if (buttonSprites != nullptr) {
            if (auto* image = b->gameObject().GetComponent<engine::Image>()) {
                switch (_status) {
                    case LevelPachageStatus::OPEN:
                        image->sprite = buttonSprites->openButton;
                        break;
                    case LevelPachageStatus::NEED_BUY_FOR_VIRTUAL_MONEY:
                        image->sprite = buttonSprites->needBuyVirtualMoneyButton;
                        break;
                    // NONE and IN_DEVELOP both end up here.
                    default:
                        image->sprite = buttonSprites->developButton;
                        break;
                }
            }
        }
        // A package for sale must take clicks too, because OnClick opens its purchase dialog.
        b->interactable =
            _status != LevelPachageStatus::NONE && _status != LevelPachageStatus::IN_DEVELOP;
    }
    if (engine::GameObject* lock = locked.get()) {
        lock->SetActive(_status == LevelPachageStatus::IN_DEVELOP);
    }
    if (engine::Button* grid = levelsBtn.get()) {
        grid->gameObject().SetActive(_status == LevelPachageStatus::OPEN);
    }
    const bool forSale = _status == LevelPachageStatus::NEED_BUY_FOR_VIRTUAL_MONEY;
    // An open package gets 0 here first. ShowProgress must run after this, since it raises the
    // name again when there is a progress line to make room for.
    if (engine::Widget* name = nameLabel.get()) {
        name->offset.y = forSale || _status == LevelPachageStatus::IN_DEVELOP ? kRaisedName : 0.0f;
    }
    ShowPrice();
    ShowProgress();
}

void LevelPackageBtn::ShowPrice() {
    const bool forSale = _status == LevelPachageStatus::NEED_BUY_FOR_VIRTUAL_MONEY;
    if (LevelTypeMoney* tag = levelTypeMoneyVirtual.get()) {
        tag->gameObject().SetActive(forSale);
        // The price is looked up only while the tag is visible, so a balance change costs little
        // for the other packages.
        if (forSale && _priceSetting != nullptr) {
            tag->SetPrice(LevelBlockExtension::Price(levelPackage, *_priceSetting));
            // Without a money service there is no balance to compare, so the tag is drawn as
            // affordable, although affordable() itself would give false.
            tag->SetAffordable(money_ == nullptr || affordable());
        }
    }
}

void LevelPackageBtn::OnClick() {
    engine::Log::Info(LevelPachageStatusExtension::ToString(_status));
    if (_status == LevelPachageStatus::OPEN) {
        if (levelLoadManager == nullptr || !controller) {
            return;
        }
        // When no level of the package can be played the click does nothing.
        const auto next = levelLoadManager->FindFirstNotLocked(levelPackage);
        if (!next) {
            return;
        }
        (*controller)->StartGame(LevelPath(next->FileName(), levelPackage));
    } else if (_status == LevelPachageStatus::NEED_BUY_FOR_VIRTUAL_MONEY && dialogManager) {
        (*dialogManager)->BuyDialog(levelPackage);
    }
}

void LevelPackageBtn::OnPurchase(LevelPackage bought) {
    engine::Log::Info("was buy " + LevelPackageExtension::ToString(bought));
    // The signal reaches the buttons of the other packages as well, and those must keep their
    // status.
    if (bought != levelPackage) {
        return;
    }
    engine::Log::Info("update status ");
    // Set directly rather than asked of the package manager, so the button opens whether or not
    // the purchase has been stored by the time the signal arrives.
    _status = LevelPachageStatus::OPEN;
    // Clicks follow the new status at once, while the full redraw comes one frame later.
    StartCoroutine(RefreshNextFrame());
}

engine::Routine LevelPackageBtn::RefreshNextFrame() {
    co_await engine::WaitForFrames{1};
    UpdateView();
}

void LevelPackageBtn::OnReset() {
    // The store has just been cleared, so the status is the default again (asked of the
    // package manager, which also knows a package without levels).
    _status = _levelPackageManager != nullptr ? _levelPackageManager->GetStatus(levelPackage)
                                              : LevelBlockExtension::DefaultStatus(levelPackage);
    UpdateView();
}

}  // namespace game
