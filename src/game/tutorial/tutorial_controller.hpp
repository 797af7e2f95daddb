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
class TubeManager;
class GameStateHolder;
class HintExecutedSignal;
class LevelCompleteSignal;
class TextLocalized;
class TubeManager;

// The tutorial runner over the play screen: an animated finger that shows the current step
// of the level's script (a drag or a tap), watches for the step's end (a cell taken, the
// hint button pressed) and moves on. It stops when the train starts and goes when the
// level is complete. Each stroke is aimed as the screen is laid out then, and at once again
// when the screen changes size; a drag from the inventory whose piece the player has laid
// somewhere else shows that piece being moved there instead.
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
    // Where the finger's stroke begins and ends (screen pixels), as last aimed.
    engine::Vec3 StrokeFrom() const { return strokeFrom_; }
    engine::Vec3 StrokeTo() const { return strokeTo_; }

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
    // Takes the step's positions as the screen is now and, for a drag out of the inventory
    // whose piece lies elsewhere on the board, starts the stroke at that piece.
    void AimStroke();
    // A piece of the step's kind the player has laid where no step of the script wants a
    // piece; its screen position.
    std::optional<engine::Vec3> MisplacedPiece() const;
    bool PieceInHand() const;

    GameMapService* _gameMapService = nullptr;
    GameStateHolder* _gameController = nullptr;
    CountHintManager* _hintManager = nullptr;
    TubeManager* _tubeManager = nullptr;
    engine::SignalBus* signalBus_ = nullptr;
    engine::PreferenceStore* prefs_ = nullptr;
    engine::Vec3 strokeFrom_;
    engine::Vec3 strokeTo_;
    // The screen size the stroke was aimed for; a new one aims it again.
    engine::Vec2 aimedFor_;
    bool reaim_ = false;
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
