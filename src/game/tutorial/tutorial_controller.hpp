#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/di/factory.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/di/signal_bus.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/tween/tween_service.hpp"
#include "game/level/level_path.hpp"
#include "game/tutorial/data/tutorial_current_step_info.hpp"
#include "game/tutorial/data/tutorial_params.hpp"

namespace engine {
class GameObject;
class Image;
class PreferenceStore;
}  // namespace engine

namespace game {

class CountHintManager;
class GameMapService;
class GameStateHolder;
class HintExecutedSignal;
class LevelCompleteSignal;
class TextLocalized;
class TubeManager;

// The tutorial runner over the play screen: an animated finger that shows the current step
// of the level's script (a drag or a tap), watches for the step's end (a cell taken, the
// hint button pressed) and moves on. It stops when the train starts and goes when the
// level is complete.
class TutorialController : public engine::Component, public engine::IInjectable {
  public:
    class Factory;

    // One stroke of the finger, its start delay and the pauses of a tap, in seconds.
    static constexpr float kStrokeSeconds = 1.0f;
    static constexpr float kStrokeDelay = 0.5f;
    static constexpr float kStepChangeSeconds = 0.1f;
    static constexpr float kBeforeTapSeconds = 0.2f;
    static constexpr float kTapSeconds = 0.5f;
    static constexpr const char* kHelpButton = "HelpBtn";

    // ---- Template data ----
    engine::Ref<engine::GameObject> finger;
    // The step's caption above the board, shown while a step that has one runs.
    engine::Ref<engine::GameObject> caption;
    engine::Ref<TextLocalized> captionText;
    std::string simple = "finger";
    std::string click = "finger_click";

    void Inject(engine::Container& container) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Takes the script and begins its first step.
    void Init(const TutorialParams& param);
    // Ends the current step and begins the next one.
    void NextStep();

    void OnCompleteLevel(const LevelCompleteSignal& signal);
    void OnHintExecuted(const HintExecutedSignal& signal);

    // Stops at once and goes: used when the level is loaded again.
    void Dismiss();

    // The preference remembering that the tutorial of this level has given its hint.
    static std::string HintGrantKey(const LevelPath& level);

    // What the runner is doing, for checks: the prepared step (none while a step changes
    // and once the tutorial has ended or stopped), and the finger while it is shown.
    const TutorialCurrentStepInfo* CurrentStep() const { return _currentStep; }
    const TutorialCurrentStepInfo* Cursor() const { return cursor_.get(); }
    engine::GameObject* Finger() const;
    // The caption's key while it is shown, else nothing.
    std::optional<std::string> Caption() const;
    const std::string& Source() const { return source_; }

  private:
    engine::Routine StartNextStep();
    engine::Routine DoClickAndAction();
    void DoTutorialAnimation();
    void OnCompleteTutorialAnim();
    void OnBackAtFirst();
    void Show(const std::string& picture);
    void ShowCaption(const std::string& key);
    void CancelTween();
    void Stop();
    void GrantHint();
    bool ScreenMoving() const;
    bool PieceInHand() const;

    GameMapService* _gameMapService = nullptr;
    GameStateHolder* _gameController = nullptr;
    CountHintManager* _hintManager = nullptr;
    TubeManager* _tubeManager = nullptr;
    engine::SignalBus* signalBus_ = nullptr;
    engine::PreferenceStore* prefs_ = nullptr;
    engine::Ref<engine::Image> _imageComponent;
    engine::TweenHandle _tween;
    // The cursor lives here; _currentStep points at it while its step is shown.
    std::unique_ptr<TutorialCurrentStepInfo> cursor_;
    TutorialCurrentStepInfo* _currentStep = nullptr;
    std::optional<LevelPath> level_;
    std::string source_;
    engine::Subscription levelComplete_;
    engine::Subscription hintExecuted_;
};

// Made by GameInstaller::CreateTutorial.
class TutorialController::Factory
    : public engine::Factory<TutorialController&, const TutorialParams&> {
  public:
    using Base::Base;
};

}  // namespace game
