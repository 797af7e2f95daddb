/*
 * Keeps a hint count label in step with the hints owned and turns button presses into hints.
 * Inject looks up the services, Awake subscribes and wires the button, and Update compares the
 * stock with shown_, the number last written to the label. A service may be absent, so its pointer
 * is tested before use.
 */
#include "game/hint/hint_button_controller.hpp"

#include <string>

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/game_state_holder.hpp"
#include "game/hint/count_hint_manager.hpp"
#include "game/hint/hint_executed_signal.hpp"
#include "game/hint/hint_manager.hpp"
#include "game/money/signal/purchase_hint_signal.hpp"

namespace game {

namespace {

const engine::Color kSpentTint{1.0f, 1.0f, 1.0f, 0.45f};

}  // namespace

void HintButtonController::Inject(engine::Container& container) {
    _countHintManager = container.TryResolve<CountHintManager>();
    _hintManager = container.TryResolve<HintManager>();
    signalBus_ = container.TryResolve<engine::SignalBus>();
    state_ = container.TryResolve<GameStateHolder>();
}

void HintButtonController::Awake() {
    if (signalBus_ != nullptr) {
        purchaseHint_ = signalBus_->Listen<PurchaseHintSignal>(
            [this](const PurchaseHintSignal&) { Refresh(); });
    }
    Refresh();
    if (engine::Button* button = helpBtn.get()) {
        button->AddListener([this] { Press(); });
    }
}

void HintButtonController::Update() {
    // shown_ starts at -1, a value HintCount never returns, so a label not yet written always
    // counts as out of date.
    if (_countHintManager != nullptr && _countHintManager->HintCount() != shown_) {
        Refresh();
    }
    // Not while the train drives (a ghost then would only cost a hint), as the wagon button;
    // faded once every piece of the level is shown.
    if (engine::Button* button = helpBtn.get()) {
        button->interactable = state_ == nullptr || state_->State() != GameStates::GoTrain;
        // A spent button is faded but still takes presses: GetOutHint then answers with its dialog
        // and returns false.
        const bool spent = _hintManager != nullptr && _hintManager->AvailableHints().empty();
        if (auto* picture = button->gameObject().GetComponent<engine::Image>()) {
            picture->color = spent ? kSpentTint : engine::Color::White();
        }
    }
}

void HintButtonController::OnDestroy() {
    // The listener captures this, so the subscription must not outlive the component.
    purchaseHint_.Reset();
}

void HintButtonController::Refresh() {
    if (engine::Text* label = count.get(); label != nullptr && _countHintManager != nullptr) {
        shown_ = _countHintManager->HintCount();
        label->text = std::to_string(shown_);
    }
}

void HintButtonController::Press() {
    const bool executed = _hintManager != nullptr && _hintManager->GetOutHint();
    if (executed) {
        Refresh();
    }
    // Fired after the label is refreshed, and also when nothing was laid, with executed false.
    if (signalBus_ != nullptr) {
        signalBus_->Fire(HintExecutedSignal(executed));
    }
}

}  // namespace game
