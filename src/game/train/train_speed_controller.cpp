/*
 * Ties the speed button to the stored speed and the game state. Visibility is polled every frame,
 * while the label is rewritten only at the start, on a press and when visibility flips.
 */
#include "game/train/train_speed_controller.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/game_state_holder.hpp"
#include "game/train/train_speed.hpp"

namespace game {

void TrainSpeedController::Inject(engine::Container& container) {
    speed_ = container.TryResolve<TrainSpeed>();
    state_ = container.TryResolve<GameStateHolder>();
}

void TrainSpeedController::Awake() {
    if (engine::Button* b = speedBtn.get()) {
        b->AddListener([this] {
            if (speed_ != nullptr) {
                speed_->Next();
            }
            Show();
        });
    }
    Show();
}

void TrainSpeedController::Update() {
    engine::Button* b = speedBtn.get();
    if (b == nullptr) {
        return;
    }
    // Without a state holder the train counts as not driving, so the button is hidden.
    const bool driving = state_ != nullptr && state_->State() == GameStates::GoTrain;
    if (b->gameObject().activeSelf() != driving) {
        b->gameObject().SetActive(driving);
        // The stored speed may have changed since the label was last written.
        Show();
    }
}

void TrainSpeedController::Show() {
    if (engine::Text* text = label.get(); text != nullptr && speed_ != nullptr) {
        text->text = speed_->Label();
    }
}

}  // namespace game
