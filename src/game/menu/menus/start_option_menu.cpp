/*
 * Runs the title screen: button listeners set in Awake flip one animator between title and
 * packages, open dialogs, and start or stop a pointing tutorial runner. Inject prepares the lazy
 * managers and the runner factory those listeners use. Start then replays what a reload note asks
 * for, either the options dialog or the package panel. _wayIn holds the pointing runner, so that
 * at most one lives at a time.
 */
#include "game/menu/menus/start_option_menu.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/di/container.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/widget.hpp"
#include "game/flow/title_screen.hpp"
#include "game/level/level_load_manager.hpp"
#include "game/menu/dialog/dialog_manager.hpp"
#include "game/menu/dialog/option_dialog_controller.hpp"
#include "game/tutorial/data/tutorial_params.hpp"

namespace game {

void StartOptionMenu::Inject(engine::Container& container) {
    StartMenu::Inject(container);
    _dialogManager.emplace(container);
    // When no level manager is bound the optional stays empty, which TutorialDone reads as done,
    // so no finger appears.
    if (container.TryResolve<LevelLoadManager>() != nullptr) {
        _levelLoadManager.emplace(container);
    }
    _tutorialFactory = container.TryResolve<TutorialController::Factory>();
}

void StartOptionMenu::Awake() {
    // The base registers this menu as the live instance; that does nothing if Inject has already
    // done so.
    StartMenu::Awake();
    if (engine::Button* b = startBtn.get()) {
        b->AddListener([this] {
            Change();
            PointAtTutorial();
        });
    }
    if (engine::Button* b = backBtn.get()) {
        b->AddListener([this] { BackToTitle(); });
    }
    if (engine::Button* b = optionBtn.get()) {
        b->AddListener([this] {
            if (_dialogManager) {
                (*_dialogManager)->OpenOptionDialog();
            }
        });
    }
    if (engine::Button* b = exitGameBtn.get()) {
        b->AddListener([this] {
            if (_dialogManager) {
                (*_dialogManager)->QuitDialog();
            }
        });
        // Asked only when the template has a quit button, so without one the options button keeps
        // its place.
        if (!runtime().platform().system.CanQuit()) {
            // Nothing to quit to: the options button stands alone in the middle.
            b->gameObject().SetActive(false);
            if (engine::Button* options = optionBtn.get()) {
                if (engine::Widget* layout = engine::Widget::LayoutOf(options->gameObject())) {
                    layout->offset.x = 0.0f;
                }
            }
        }
    }
}

void StartOptionMenu::Start() {
    const std::string note = runtime().TakeReloadNote();
    if (note == OptionDialogController::kReopenNote && _dialogManager) {
        (*_dialogManager)->OpenOptionDialog();
    } else if (note == TitleScreen::kPackagesNote) {
        Change();
        PointAtTutorial();
    }
}

bool StartOptionMenu::ShowsPackages() const {
    const engine::Animator* a = panelAnimator.get();
    return a != nullptr && a->currentState() == kPackagesState;
}

void StartOptionMenu::BackToTitle() {
    // The same trigger serves both directions: fired from the title, it would open the packages
    // instead of going back.
    if (!ShowsPackages()) {
        return;
    }
    Change();
    StopPointing();
}

void StartOptionMenu::Change() {
    if (engine::Animator* a = panelAnimator.get()) {
        a->SetTrigger(kChangeTrigger);
    }
}

// A new player's way in: the finger taps the tutorial package until a tutorial level is done.
void StartOptionMenu::PointAtTutorial() {
    // A live runner is kept rather than doubled, so repeated calls are harmless.
    if (_wayIn || _tutorialFactory == nullptr || TutorialDone()) {
        return;
    }
    TutorialStepDto tap;
    // Both objects of the step name the same package button, the one to be clicked.
    tap.first.objectName = kTutorialPackage;
    tap.actionType = TutorialActionType::CLICK;
    tap.second.objectName = kTutorialPackage;
    // No level path is passed, since this runner belongs to the title screen and not to a level.
    TutorialParams params(std::string("the title screen's way in"), std::nullopt);
    params.Add(tap);
    _wayIn = &_tutorialFactory->Create(params);
}

void StartOptionMenu::StopPointing() {
    if (TutorialController* runner = _wayIn.get()) {
        runner->Dismiss();
    }
    _wayIn.reset();
}

bool StartOptionMenu::TutorialDone() const {
    if (!_levelLoadManager) {
        // True here means there is no tutorial level to point at, as it does for a missing
        // TUTORIAL entry below.
        return true;
    }
    const auto& levels = (*_levelLoadManager)->Levels();
    const auto it = levels.find(LevelPackage::TUTORIAL);
    if (it == levels.end()) {
        return true;
    }
    // One completed level is enough, whatever the state of the others.
    return std::any_of(it->second.begin(), it->second.end(), [](const LevelBtnParam& level) {
        return level.State() == LevelState::COMPLETE;
    });
}

}  // namespace game
