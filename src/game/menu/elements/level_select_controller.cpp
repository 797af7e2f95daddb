/*
 * Shows one package's levels as a grid of buttons and starts the level that is pressed. Open
 * chooses the package; Refresh matches the buttons to the catalogue's list for it, and runs again
 * when the grid is enabled or a level is completed. Buttons are reused from package to package, so
 * a button stands for a position in the list, not for a fixed level. Play therefore looks the
 * level up again by that position. Until the first Open there is no package, and both Refresh and
 * Play do nothing.
 */
#include "game/menu/elements/level_select_controller.hpp"

#include <algorithm>

#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/widget.hpp"
#include "game/level/game_flow.hpp"
#include "game/level/level_load_manager.hpp"
#include "game/level/level_stars.hpp"
#include "game/level/signal/level_complete_signal.hpp"
#include "game/localization/localisation_keys.hpp"
#include "game/localization/text_localized.hpp"
#include "game/menu/menus/start_option_menu.hpp"

namespace game {

void LevelSelectController::Inject(engine::Container& container) {
    container_ = &container;
    // The lazy handle is made only when a GameFlow can be found, so an empty controller_ tells
    // Play that there is nothing to start levels with.
    if (container.TryResolve<GameFlow>() != nullptr) {
        controller_.emplace(container);
    }
    catalogue_ = container.TryResolve<LevelLoadManager>();
    stars_ = container.TryResolve<LevelStars>();
    signalBus_ = container.TryResolve<engine::SignalBus>();
}

void LevelSelectController::Awake() {
    if (engine::Button* b = backBtn.get()) {
        b->AddListener([this] { Close(); });
    }
    if (signalBus_ != nullptr) {
        // A completed level changes its own look and can unlock the next one, so the whole grid is
        // redrawn.
        complete_ = signalBus_->Listen<LevelCompleteSignal>(
            [this](const LevelCompleteSignal&) { Refresh(); });
    }
}

void LevelSelectController::OnEnable() {
    Refresh();
}

void LevelSelectController::OnDestroy() {
    // The callback holds this and has to go before the component does.
    complete_.Reset();
}

// The number is the one on the button, counted from 1, not the level's file name.
std::string LevelSelectController::ButtonName(LevelPackage package, int shownNumber) {
    return "Level_" + LevelPackageExtension::ToString(package) + "_" + std::to_string(shownNumber);
}

void LevelSelectController::Open(LevelPackage package) {
    engine::Log::Info("Level grid of " + LevelPackageExtension::ToString(package));
    // Set before the object is activated, because enabling it runs Refresh, which reads the
    // package.
    package_ = package;
    if (TextLocalized* label = header.get()) {
        label->SetText(std::string(LocalisationKeys::PACKAGE_PREFIX) +
                       LevelPackageExtension::ToString(package) +
                       std::string(LocalisationKeys::PACKAGE_NAME_SUFFIX));
    }
    gameObject().SetActive(true);
    if (auto* menu = gameObject().GetComponentInParent<StartOptionMenu>()) {
        menu->StopPointing();
    }
    // Needed when the grid was already active: activating it again would not enable it anew, and
    // the old package would stay on show.
    Refresh();
    // Comes after Refresh, which sets the content height that the scroll position relates to.
    if (engine::ScrollRect* view = grid.get()) {
        view->SetNormalizedPosition(0.0f);
    }
}

void LevelSelectController::Close() {
    gameObject().SetActive(false);
    if (auto* menu = gameObject().GetComponentInParent<StartOptionMenu>()) {
        // The counterpart of StopPointing in Open.
        menu->PointAtTutorial();
    }
}

bool LevelSelectController::IsOpen() const {
    return gameObject().activeInHierarchy();
}

void LevelSelectController::Refresh() {
    if (!package_ || catalogue_ == nullptr || !buttonTemplate) {
        return;
    }
    engine::Widget* parent = content.get();
    if (parent == nullptr) {
        return;
    }
    const auto found = catalogue_->Levels().find(*package_);
    // A package missing from the catalogue is treated as one without levels, which hides every
    // button. The list is a named local because the reference below may bind to it.
    const std::vector<LevelBtnParam> none;
    const std::vector<LevelBtnParam>& levels =
        found != catalogue_->Levels().end() ? found->second : none;
    // The pool only grows. Going from a package of 20 levels to one of 12 keeps all 20 buttons and
    // hides the last 8 further down.
    while (buttons_.size() < levels.size()) {
        engine::GameObject& made =
            container_ != nullptr
                ? container_->Instantiate(scene(), buttonTemplate, &parent->gameObject())
                : buttonTemplate(scene(), &parent->gameObject());
        LevelGridButton* button = made.GetComponent<LevelGridButton>();
        if (button == nullptr) {
            engine::Log::Error("A level grid button without its LevelGridButton");
            return;
        }
        // The position is fixed when the button is made, and the listener is added only here, so
        // reusing a button never wires it twice.
        const int index = static_cast<int>(buttons_.size());
        if (engine::Button* b = button->button.get()) {
            b->AddListener([this, index] { Play(index); });
        }
        buttons_.emplace_back(*button);
    }
    // Rounds up to whole rows: with 4 columns, 9 levels would take 3. The extra quarter step of
    // height is margin, half above the first row and half below the last.
    const int rows = static_cast<int>((levels.size() + kColumns - 1) / kColumns);
    parent->size.y = static_cast<float>(rows) * kStep + kStep * 0.25f;
    // The first level has none before it and counts as following a completed one, so it can be
    // played in every package.
    bool previousComplete = true;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        LevelGridButton* button = buttons_[i].get();
        // A button that no longer exists is passed over and its place in the list stays empty, so
        // the others keep their positions.
        if (button == nullptr) {
            continue;
        }
        if (i >= levels.size()) {
            button->gameObject().SetActive(false);
            continue;
        }
        const LevelBtnParam& entry = levels[i];
        const LevelPath path(entry.FileName(), *package_);
        const bool complete = entry.State() == LevelState::COMPLETE;
        // The catalogue marks a level after a completed one only when it is built again.
        const bool playable = complete || previousComplete || entry.State() == LevelState::ACTIVE;
        // Only completion is handed on, not playability. After two completed levels the third is
        // shown as next, and the fourth stays locked unless the catalogue marks it active.
        previousComplete = complete;
        const LevelGridButton::Look look = complete   ? LevelGridButton::Look::Complete
                                           : playable ? LevelGridButton::Look::Next
                                                      : LevelGridButton::Look::Locked;
        const int shown = static_cast<int>(i) + 1;
        button->gameObject().SetName(ButtonName(*package_, shown));
        button->gameObject().SetActive(true);
        // Without the star service the buttons simply show no stars.
        button->Show(shown, look, stars_ != nullptr && stars_->HasStar(path));
        if (auto* widget = engine::Widget::LayoutOf(button->gameObject())) {
            const int column = static_cast<int>(i) % kColumns;
            const int row = static_cast<int>(i) / kColumns;
            widget->anchor = {0.0f, 1.0f};
            widget->pivot = {0.5f, 0.5f};
            // Centres the button in its cell, measured from the content's top left corner, y going
            // down as negative. If kStep were 100, the first button would sit at (50, -62.5), the
            // last 12.5 being the top margin.
            widget->offset = {kStep * (static_cast<float>(column) + 0.5f),
                              -kStep * (static_cast<float>(row) + 0.5f) - kStep * 0.125f};
        }
    }
}

void LevelSelectController::Play(int index) {
    if (!package_ || catalogue_ == nullptr || !controller_ || index < 0) {
        return;
    }
    const auto found = catalogue_->Levels().find(*package_);
    // The catalogue is read again at the press, so a position past the end of its present list is
    // ignored.
    if (found == catalogue_->Levels().end() ||
        static_cast<std::size_t>(index) >= found->second.size()) {
        return;
    }
    const LevelGridButton* button =
        static_cast<std::size_t>(index) < buttons_.size() ? buttons_[index].get() : nullptr;
    // The lock is judged by the look Refresh last gave the button, so what the player sees and
    // what a press allows agree.
    if (button == nullptr || button->look() == LevelGridButton::Look::Locked) {
        return;
    }
    (*controller_)
        ->StartGame(
            LevelPath(found->second[static_cast<std::size_t>(index)].FileName(), *package_));
}

}  // namespace game
