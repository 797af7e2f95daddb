#include "game/solvable/solvable_controller.hpp"

#include <string>

#include "engine/core/errors.hpp"
#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/button.hpp"
#include "game/hint/hint_manager.hpp"
#include "game/level/game_flow.hpp"
#include "game/level/level_manager.hpp"
#include "game/localization/text_localized.hpp"
#include "game/solvable/lift_mark.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"

namespace game {

void SolvableController::Inject(engine::Container& container) {
    controller_ = container.TryResolve<GameFlow>();
    if (container.TryResolve<TubeManager>() != nullptr) {
        tubes_.emplace(container);
        levels_.emplace(container);
        hints_.emplace(container);
    }
}

void SolvableController::Awake() {
    if (engine::Button* b = solvableBtn.get()) {
        b->AddListener([this] { Ask(); });
    }
    if (engine::Button* b = showBtn.get()) {
        b->AddListener([this] { ShowPiecesToLift(); });
    }
    Hide();
}

SolvableController::Laid SolvableController::LaidNow() const {
    Laid laid;
    if (!tubes_) {
        return laid;
    }
    for (TubeController* piece : (*tubes_)->Objects()) {
        // The player's pieces on the board; one in the hand is not laid.
        if (piece->Projection() != TubeProjectionType::SIMPLE ||
            piece->State() == TubeState::Move || piece->State() == TubeState::Inventory) {
            continue;
        }
        const Vector3Int cell = piece->GetVector();
        laid.placements.push_back({piece->GetTubeType(), {cell.x, cell.y}, piece->Rotate()});
        laid.pieces.emplace_back(*piece);
    }
    return laid;
}

void SolvableController::Ask() {
    if (controller_ == nullptr || controller_->State() != GameStates::LevelStart ||
        !controller_->CurrentLevel() || !levels_) {
        return;
    }
    rules::LevelBoard board;
    try {
        board = rules::LevelBoard::FromLevel((*levels_)->Load(*controller_->CurrentLevel()));
    } catch (const engine::InvalidOperation& e) {
        engine::Log::Error(std::string("Cannot check the board: ") + e.what());
        Show(kCantTell);
        return;
    }
    asked_ = LaidNow();
    lift_.clear();
    rules::SolvableOptions options;
    options.wantLift = true;
    Show(kChecking);
    search_.Ask(std::move(board), asked_.placements, options);
}

void SolvableController::ShowPiecesToLift() {
    if (lift_.empty() || !hints_ || !(*hints_)->SpendHint()) {
        return;
    }
    for (const std::size_t i : lift_) {
        if (TubeController* piece = i < asked_.pieces.size() ? asked_.pieces[i].get() : nullptr) {
            LiftMark::Put(*piece);
        }
    }
    engine::Log::Info("Pieces to lift marked: " + std::to_string(lift_.size()));
    lift_.clear();
    if (engine::Button* b = showBtn.get()) {
        b->gameObject().SetActive(false);
    }
}

void SolvableController::Update() {
    const bool playing = controller_ != nullptr && controller_->State() == GameStates::LevelStart;
    if (engine::Button* b = solvableBtn.get()) {
        b->interactable = playing;
    }
    std::optional<rules::SolvableAnswer> answer = search_.Poll();
    if (answer && LaidNow().placements != asked_.placements) {
        answer.reset();  // about a board that has changed since
    }
    if (answer) {
        switch (answer->verdict) {
            case rules::SolvableVerdict::Solvable:
                Show(kSolvable);
                break;
            case rules::SolvableVerdict::NotThisWay:
                Show(kNotThisWay);
                lift_ = std::move(answer->lift);
                if (engine::Button* b = showBtn.get()) {
                    b->gameObject().SetActive(!lift_.empty());
                }
                break;
            case rules::SolvableVerdict::CantTell:
                Show(kCantTell);
                break;
        }
        engine::Log::Info(std::string("Solvable check: ") +
                          (answer->verdict == rules::SolvableVerdict::Solvable     ? "solvable"
                           : answer->verdict == rules::SolvableVerdict::NotThisWay ? "not this way"
                                                                                   : "can't tell") +
                          " (" + std::to_string(answer->states) + " states)");
    }
    engine::GameObject* shown = panel.get();
    if (shown == nullptr || !shown->activeSelf()) {
        return;
    }
    shownFor_ += runtime().time().deltaTime;
    // The answer is about the board as asked: a change, the train or time takes it away.
    if (!playing || (!search_.Searching() && shownFor_ > kShownSeconds) ||
        LaidNow().placements != asked_.placements) {
        Hide();
    }
}

void SolvableController::Show(const char* key) {
    if (TextLocalized* text = solvableText.get()) {
        text->SetText(std::string(key));
    }
    if (engine::GameObject* shown = panel.get()) {
        shown->SetActive(true);
    }
    if (engine::Button* b = showBtn.get()) {
        b->gameObject().SetActive(false);
    }
    shownFor_ = 0.0f;
}

void SolvableController::Hide() {
    if (engine::GameObject* shown = panel.get()) {
        shown->SetActive(false);
    }
    lift_.clear();
}

}  // namespace game
