/*
 * Leads the player through a level's tutorial script with a moving finger and a caption. Init
 * builds the step cursor, and StartNextStep waits out the change, prepares a step and starts the
 * finger's round, which tween callbacks and a coroutine keep going. Update watches the board cells
 * and the screen size, and a signal reports a used hint; a step that is over leads to NextStep,
 * which clears away the running tween and coroutines first. _currentStep is null between steps and
 * after the end, so whatever moves the finger tests it before use.
 */
#include "game/tutorial/tutorial_controller.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/camera/camera.hpp"
#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/image.hpp"
#include "game/flow/game_state_holder.hpp"
#include "game/flow/game_states.hpp"
#include "game/hint/count_hint_manager.hpp"
#include "game/hint/hint_executed_signal.hpp"
#include "game/level/signal/level_complete_signal.hpp"
#include "game/localization/text_localized.hpp"
#include "game/map/game_map_service.hpp"
#include "game/rules/shape_table.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"

namespace game {
namespace {

bool IsSet(const Vector3Int& busyPoint) {
    // For whole coordinates this asks whether one of them is not 0: (1, 0, 0) gives 1 and (0, 0,
    // 0) gives 0.
    const float x = static_cast<float>(busyPoint.x);
    const float y = static_cast<float>(busyPoint.y);
    const float z = static_cast<float>(busyPoint.z);
    return x * x + y * y + z * z >= 1e-10f;
}

}  // namespace

void TutorialController::Inject(engine::Container& container) {
    // The services are optional, and their users test for null: without the map service the cell
    // tests are off, without the preference store no hint is granted.
    _gameMapService = container.TryResolve<GameMapService>();
    _gameController = ResolveGameState(container);
    _hintManager = container.TryResolve<CountHintManager>();
    _tubeManager = container.TryResolve<TubeManager>();
    signalBus_ = container.TryResolve<engine::SignalBus>();
    prefs_ = container.TryResolve<engine::PreferenceStore>();
}

void TutorialController::Awake() {
    if (signalBus_ != nullptr) {
        levelComplete_ = signalBus_->Listen<LevelCompleteSignal>(
            [this](const LevelCompleteSignal& s) { OnCompleteLevel(s); });
        hintExecuted_ = signalBus_->Listen<HintExecutedSignal>(
            [this](const HintExecutedSignal& s) { OnHintExecuted(s); });
    }
    if (engine::GameObject* f = finger.get()) {
        _imageComponent = f->GetComponentInChildren<engine::Image>(true);
    }
}

void TutorialController::OnDestroy() {
    // Coroutines, tween callbacks and listeners all use this object, so each kind is ended before
    // it goes.
    StopAllCoroutines();
    CancelTween();
    levelComplete_.Reset();
    hintExecuted_.Reset();
}

void TutorialController::Init(const TutorialParams& param) {
    source_ = param.Source();
    level_ = param.Level();
    // The cursor takes its own copy of the steps, so param's list need not outlive this call.
    cursor_ = std::make_unique<TutorialCurrentStepInfo>(param.LevelTutorialSteps(), runtime());
    _currentStep = cursor_.get();
    NextStep();
}

void TutorialController::NextStep() {
    CancelTween();
    // Has to come before StartCoroutine, or the new step's coroutine would be stopped with the old
    // ones.
    StopAllCoroutines();
    StartCoroutine(StartNextStep());
}

engine::Routine TutorialController::StartNextStep() {
    // The old step is over: the frame tick and the hint press leave it alone meanwhile.
    _currentStep = nullptr;
    co_await engine::WaitForSeconds{kStepChangeSeconds};
    // Positions are taken once per step: not while the play screen still slides in.
    if (ScreenMoving()) {
        co_await engine::WaitUntil{[this] { return !ScreenMoving(); }};
    }
    if (cursor_ == nullptr) {
        co_return;
    }
    if (cursor_->NextStep() == nullptr) {
        if (cursor_->Error().empty()) {
            co_return;  // the script has ended
        }
        // A step that drags from an inventory button already emptied (the player took its
        // pieces out ahead of the finger) shows one of them moved there instead.
        const std::optional<engine::Vec3> standIn = MisplacedPiece();
        if (!standIn || !cursor_->PrepareFrom(*standIn)) {
            // A broken step never stops the level: it goes on without the finger.
            engine::Log::Error("Tutorial " + source_ + " step " +
                               std::to_string(cursor_->CurrentStepIndex()) + ": " +
                               cursor_->Error());
            if (engine::GameObject* f = finger.get()) {
                f->SetActive(false);
            }
            co_return;
        }
    }
    // Set only once the step is prepared, so Update and the hint listener meet a step whose
    // positions and condition are ready.
    _currentStep = cursor_.get();
    if (_currentStep->TutorialStepComplectionCondition().clickBtn == kHelpButton) {
        GrantHint();
    }
    const TutorialStepDto* dto = _currentStep->CurrentStepDto();
    // An empty key hides the caption of the step before.
    ShowCaption(dto != nullptr ? dto->caption : std::string());
    DoTutorialAnimation();
}

// One hint per tutorial level, however often it is played.
void TutorialController::GrantHint() {
    // Without a level there is no key to remember the grant under, so no hint is given.
    if (_hintManager == nullptr || prefs_ == nullptr || !level_) {
        return;
    }
    const std::string key = HintGrantKey(*level_);
    if (prefs_->GetInt(key, 0) != 0) {
        return;
    }
    prefs_->SetInt(key, 1);
    _hintManager->AddHint(1);
}

std::string TutorialController::HintGrantKey(const LevelPath& level) {
    // A package written as "PACK" with number 3 gives "PACK_3_hint". Grants are remembered under
    // this text, so a change to its form would grant the hints anew.
    return LevelPackageExtension::ToString(level.Package()) + "_" + std::to_string(level.Number()) +
           "_hint";
}

// Any animator of the menu the runner stands in: its slide, or a panel switch inside it.
bool TutorialController::ScreenMoving() const {
    const engine::GameObject* menu = &gameObject();
    while (menu->parent() != nullptr) {
        menu = menu->parent();
    }
    // One playing animator is enough to hold the step back, so an animation that plays without end
    // under the same root would keep the step from starting.
    for (const engine::Animator* animator : menu->GetComponentsInChildren<engine::Animator>()) {
        if (animator->playing()) {
            return true;
        }
    }
    return false;
}

void TutorialController::AimStroke() {
    // Noted at each aim, so Update's comparison answers only to a size change that came later.
    aimedFor_ = runtime().screenSize();
    if (_currentStep == nullptr) {
        return;
    }
    // The result can be ignored: when the positions cannot be taken again, the earlier ones stay
    // and are used below.
    _currentStep->Refresh();
    strokeFrom_ = _currentStep->FirstPosition();
    strokeTo_ = _currentStep->SecondPosition();
    if (_currentStep->ActionType() == TutorialActionType::MOVE) {
        // Looked up at each aim, so the finger follows a misplaced piece when the player moves it
        // and returns to the prepared start when no such piece is left.
        if (const std::optional<engine::Vec3> piece = MisplacedPiece()) {
            strokeFrom_ = *piece;
        }
    }
}

// Looks for a laid piece of the kind the current step drags that covers no cell the script wants
// filled, and gives its screen position. StartNextStep uses it when the named button is gone,
// AimStroke on each drag round.
std::optional<engine::Vec3> TutorialController::MisplacedPiece() const {
    const TutorialStepDto* step = cursor_ != nullptr ? cursor_->CurrentStepDto() : nullptr;
    // Only a drag out of an inventory button ("Inv_<KIND>_...") has a piece to look for.
    if (step == nullptr || _tubeManager == nullptr || !step->first.objectName) {
        return std::nullopt;
    }
    const std::string& name = *step->first.objectName;
    constexpr std::string_view kInventory = "Inv_";
    if (!name.starts_with(kInventory)) {
        return std::nullopt;
    }
    // In "Inv_ANGEL_12" the second underscore is at 9, so the kind is the 5 characters from 4,
    // "ANGEL". Without a second underscore end is npos, and substr cuts the length to the rest of
    // the name.
    const std::size_t end = name.find('_', kInventory.size());
    const std::optional<TubeType> kind = TubeTypeExtension::Parse(
        std::string_view(name).substr(kInventory.size(), end - kInventory.size()));
    if (!kind) {
        return std::nullopt;
    }
    // A piece lies where a step wants one when it covers a step's busy cell.
    const auto wanted = [&](const TubeController& tube) {
        // Shape cells are offsets from the origin: a piece at (3, 2) with a cell (1, 0) covers (4,
        // 2). The busy cells of all steps count, not only the current one's, so a piece laid for
        // another step is not taken for misplaced.
        const Vector3Int origin = tube.GetVector();
        for (const Vector2Int cell : rules::PieceShape(*kind, tube.Rotate()).Cells()) {
            for (const TutorialStepDto& s : cursor_->Steps()) {
                const Vector3Int busy = s.completionCondition->busyPoint;
                if (IsSet(busy) && busy.x == origin.x + cell.x && busy.y == origin.y + cell.y) {
                    return true;
                }
            }
        }
        return false;
    };
    for (const TubeController* tube : _tubeManager->Objects()) {
        const bool laid =
            tube->State() == TubeState::SettedCorrect || tube->State() == TubeState::SettedWrong;
        if (laid && tube->Projection() == TubeProjectionType::SIMPLE &&
            tube->GetTubeType() == *kind && !wanted(*tube)) {
            if (const engine::Camera* camera = runtime().mainCamera()) {
                return engine::Vec3(camera->WorldToScreenPoint(tube->transform().position()), 0.0f);
            }
        }
    }
    return std::nullopt;
}

void TutorialController::DoTutorialAnimation() {
    engine::GameObject* f = finger.get();
    if (_currentStep == nullptr || f == nullptr) {
        return;
    }
    // Aimed anew for each round, so targets that have moved since the last one are followed.
    AimStroke();
    f->SetActive(true);
    f->transform().SetPosition(strokeFrom_);
    Show(simple);
    _tween = runtime().tweens().Move(*f, strokeTo_, kStrokeSeconds, kStrokeDelay,
                                     engine::Ease::OutQuad, [this] { OnCompleteTutorialAnim(); });
}

void TutorialController::OnCompleteTutorialAnim() {
    engine::GameObject* f = finger.get();
    if (_currentStep == nullptr || f == nullptr) {
        return;
    }
    if (_currentStep->ActionType() == TutorialActionType::MOVE) {
        // A drag shows this picture on the way back, and the next round sets the simple one again.
        // A click step changes its picture only in DoClickAndAction.
        Show(click);
    }
    // Uses the start stored by AimStroke, so the finger returns to where this round began even if
    // the target has moved meanwhile.
    _tween = runtime().tweens().Move(*f, strokeFrom_, kStrokeSeconds, kStrokeDelay,
                                     engine::Ease::OutQuad, [this] { OnBackAtFirst(); });
}

void TutorialController::OnBackAtFirst() {
    // This tween has run out, so its handle is emptied and CancelTween finds nothing to cancel.
    _tween = {};
    if (_currentStep == nullptr) {
        return;
    }
    // A click step taps before its next round, a drag begins again at once, and NONE leaves the
    // finger at its start after a single round.
    switch (_currentStep->ActionType()) {
        case TutorialActionType::CLICK:
            StartCoroutine(DoClickAndAction());
            return;
        case TutorialActionType::MOVE:
            DoTutorialAnimation();
            return;
        case TutorialActionType::NONE:
            return;
    }
}

engine::Routine TutorialController::DoClickAndAction() {
    // NextStep and Stop can end the tap at either wait through StopAllCoroutines, so it does not
    // start a round for a step that is over.
    co_await engine::WaitForSeconds{kBeforeTapSeconds};
    Show(click);
    co_await engine::WaitForSeconds{kTapSeconds};
    Show(simple);
    DoTutorialAnimation();
}

void TutorialController::Update() {
    // The train drives: the finger goes, also when the script has run out before.
    if (_gameController != nullptr && _gameController->State() == GameStates::GoTrain) {
        // Stop clears the step and hides the finger, so both tests fail on later frames and it is
        // not repeated.
        if (_currentStep != nullptr || Finger() != nullptr) {
            Stop();
        }
        return;
    }
    if (_currentStep == nullptr) {
        return;
    }
    // A new screen size: the stroke is aimed again, one frame later, once the layout and the
    // camera have followed it.
    if (reaim_) {
        reaim_ = false;
        CancelTween();
        // A tap still waiting would otherwise start a second round beside the new one.
        StopAllCoroutines();
        DoTutorialAnimation();
    } else if (runtime().screenSize() != aimedFor_) {
        reaim_ = true;
    }
    const auto& condition = _currentStep->TutorialStepComplectionCondition();
    if (_gameMapService == nullptr) {
        return;
    }
    // IsSet is asked before the map in both tests below. Without it an unset free point, (0, 0,
    // 0), would end the step whenever that cell was empty.
    const Vector3Int busy = condition.busyPoint;
    const Vector3Int free = condition.freePoint;
    // A cell given up counts once the piece has left the player's hand: dragged elsewhere on
    // the board or given back.
    if ((IsSet(busy) && _gameMapService->CheckPoint(busy)) ||
        (IsSet(free) && !_gameMapService->CheckPoint(free) && !PieceInHand())) {
        // StartNextStep clears _currentStep, so a cell that stays taken does not push the script
        // on again during the wait.
        NextStep();
    }
}

bool TutorialController::PieceInHand() const {
    // With no manager nothing counts as held, and the free test rests on the cell alone.
    if (_tubeManager == nullptr) {
        return false;
    }
    const auto& pieces = _tubeManager->Objects();
    return std::any_of(pieces.begin(), pieces.end(), [](const TubeController* piece) {
        return piece != nullptr && piece->State() == TubeState::Move;
    });
}

// The train drives: the finger goes at once and nothing more is shown in this level.
void TutorialController::Stop() {
    _currentStep = nullptr;
    StopAllCoroutines();
    CancelTween();
    ShowCaption(std::string());
    if (engine::GameObject* f = finger.get()) {
        // Hidden before it is destroyed, so Finger() gives nullptr from here on, whenever the
        // object itself goes.
        f->SetActive(false);
        scene().Destroy(*f);
    }
}

void TutorialController::Dismiss() {
    // Has to come before the reset: _currentStep points to the object cursor_ owns, and the
    // coroutines stopped here use it as well.
    Stop();
    cursor_.reset();
    // Dropped now and not left to OnDestroy, so a signal sent before then finds no listener.
    levelComplete_.Reset();
    hintExecuted_.Reset();
    gameObject().SetActive(false);
    scene().Destroy(gameObject());
}

void TutorialController::OnHintExecuted(const HintExecutedSignal&) {
    // A hint used between steps, or on a step that does not wait for the button, leaves the script
    // where it is.
    if (_currentStep != nullptr &&
        _currentStep->TutorialStepComplectionCondition().clickBtn == kHelpButton) {
        NextStep();
    }
}

void TutorialController::OnCompleteLevel(const LevelCompleteSignal&) {
    scene().Destroy(gameObject());
}

engine::GameObject* TutorialController::Finger() const {
    engine::GameObject* f = finger.get();
    return f != nullptr && f->activeInHierarchy() ? f : nullptr;
}

std::optional<std::string> TutorialController::Caption() const {
    const engine::GameObject* shown = caption.get();
    const TextLocalized* text = captionText.get();
    if (shown == nullptr || text == nullptr || !shown->activeInHierarchy()) {
        return std::nullopt;
    }
    return text->Key();
}

void TutorialController::ShowCaption(const std::string& key) {
    engine::GameObject* shown = caption.get();
    TextLocalized* text = captionText.get();
    if (shown == nullptr || text == nullptr) {
        return;
    }
    if (key.empty()) {
        shown->SetActive(false);
        return;
    }
    // Set before the caption is shown, so the text of an earlier step does not appear.
    text->SetText(key);
    shown->SetActive(true);
}

void TutorialController::Show(const std::string& picture) {
    if (engine::Image* image = _imageComponent.get()) {
        image->sprite = picture;
    }
}

void TutorialController::CancelTween() {
    if (_tween) {
        runtime().tweens().Cancel(_tween);
        // Emptied after the cancel, so a second call does nothing; Stop and OnDestroy may both
        // come here.
        _tween = {};
    }
}

}  // namespace game
