#pragma once

#include <optional>

#include "engine/di/lazy.hpp"
#include "engine/scene/ref.hpp"
#include "game/menu/menus/start_menu.hpp"
#include "game/tutorial/tutorial_controller.hpp"

namespace engine {
class Button;
}

namespace game {

class DialogManager;
class LevelLoadManager;
class TutorialController;

// The player's title screen: start switches to the package panel and back returns (both
// through the animator's trigger "change"), options opens the options dialog, quit asks first.
// Where there is nothing to quit to (a browser page) there is no quit button. Until a tutorial
// level has been completed, the finger points at the TUTORIAL package.
class StartOptionMenu : public StartMenu {
  public:
    static constexpr const char* kChangeTrigger = "change";
    // The panel animator's states: the title, and the package panel.
    static constexpr const char* kTitleState = "Title";
    static constexpr const char* kPackagesState = "Packages";

    engine::Ref<engine::Button> startBtn;
    engine::Ref<engine::Button> optionBtn;
    engine::Ref<engine::Button> backBtn;
    engine::Ref<engine::Button> exitGameBtn;
    // Switches the panels on "change" (the menu's own animator slides it in and out).
    engine::Ref<engine::Animator> panelAnimator;

    void Inject(engine::Container& container) override;
    void Awake() override;
    // After a reload that asked for it, the options dialog again (a change of language) or
    // the package panel (progress of another game taken in while it was shown).
    void Start() override;

    // The package panel is shown (or on its way in).
    bool ShowsPackages() const;
    // Back from the package panel to the title, as the panel's back arrow does.
    void BackToTitle();

    static constexpr const char* kTutorialPackage = "Package_TUTORIAL";

    // The finger over the tutorial package, while no tutorial level is complete; taken away
    // while something covers the packages (a package's level grid).
    void PointAtTutorial();
    void StopPointing();

  private:
    void Change();
    bool TutorialDone() const;

    std::optional<engine::Lazy<DialogManager>> _dialogManager;
    std::optional<engine::Lazy<LevelLoadManager>> _levelLoadManager;
    TutorialController::Factory* _tutorialFactory = nullptr;
    engine::Ref<TutorialController> _wayIn;
};

}  // namespace game
