/*
 * Runs the player's "can this still be solved" question from button to answer. Ask takes a
 * snapshot of the play state into asked_, shows the checking line and hands the board to search_;
 * Update polls for the answer, drops it if the laid pieces differ from the snapshot, and otherwise
 * shows the verdict. After "not this way", lift_ holds indices into asked_.pieces, which
 * ShowPiecesToLift turns into marks for one hint. The line is hidden again by Update, and hiding
 * it also empties lift_.
 */
#include "game/solvable/solvable_controller.hpp"

#include <string>

#include "engine/core/errors.hpp"
#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/button.hpp"
#include "game/hint/hint_manager.hpp"
#include "game/level/game_flow.hpp"
#include "game/localization/text_localized.hpp"
#include "game/map/game_map_service.hpp"
#include "game/rules/solvable.hpp"
#include "game/solvable/lift_mark.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"

namespace game {

void SolvableController::Inject(engine::Container& container) {
    controller_ = container.TryResolve<GameFlow>();
    // Without a TubeManager in the container the three lazy services stay empty, which is why the
    // other methods test them before use.
    if (container.TryResolve<TubeManager>() != nullptr) {
        tubes_.emplace(container);
        map_.emplace(container);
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

// Without a map the result is empty. Update compares these placements with asked_ to see whether
// the board is still the one asked about.
SolvableController::Laid SolvableController::LaidNow() const {
    Laid laid;
    if (!map_) {
        return laid;
    }
    laid.placements = rules::LaidOf(std::as_const(**map_).Play(), &laid.pieces);
    return laid;
}

// Looks the piece up afresh by its play id, so no pointer to a piece has to be kept between the
// question and the marking.
TubeController* SolvableController::PieceNamed(rules::ObjectId id) const {
    if (!tubes_) {
        return nullptr;
    }
    for (TubeController* piece : (*tubes_)->Objects()) {
        if (piece->PlayId() == id) {
            return piece;
        }
    }
    return nullptr;
}

void SolvableController::Ask() {
    // A question is taken only before the train drives and with a level loaded; otherwise the line
    // and a running search stay as they are.
    if (controller_ == nullptr || controller_->State() != GameStates::LevelStart ||
        !controller_->CurrentLevel() || !map_) {
        return;
    }
    rules::PlayQuestion question = rules::QuestionOf(std::as_const(**map_).Play());
    // Copied, not moved: question.laid is still needed for the search below, while the snapshot
    // must stay here to judge the answer by.
    asked_.placements = question.laid;
    asked_.pieces = std::move(question.pieces);
    lift_.clear();
    rules::SolvableOptions options;
    options.wantLift = true;
    Show(kChecking);
    search_.Ask(std::move(question.board), std::move(question.laid), options);
}

void SolvableController::ShowPiecesToLift() {
    // SpendHint stands last in the test, so no hint is asked for when there is nothing to mark or
    // no hint service.
    if (lift_.empty() || !hints_ || !(*hints_)->SpendHint()) {
        return;
    }
    for (const std::size_t i : lift_) {
        // An index beyond the snapshot, or a piece no longer found, is skipped and the rest are
        // still marked.
        if (TubeController* piece =
                i < asked_.pieces.size() ? PieceNamed(asked_.pieces[i]) : nullptr) {
            LiftMark::Put(*piece);
        }
    }
    engine::Log::Info("Pieces to lift marked: " + std::to_string(lift_.size()));
    // Emptied so that a second press cannot spend another hint on the same answer.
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
    // Compares contents, not a change counter: a piece moved away and put back the same leaves the
    // answer valid.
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
                // These come after Show, which switches the hint button off; the other order would
                // hide it again. With an empty list the button stays off.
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
    // Show sets this to zero, so the six seconds of an answer count from its arrival and not from
    // the question. While the search runs the time limit is not applied.
    shownFor_ += runtime().time().deltaTime;
    // The answer is about the board as asked: a change, the train or time takes it away.
    if (!playing || (!search_.Searching() && shownFor_ > kShownSeconds) ||
        LaidNow().placements != asked_.placements) {
        Hide();
    }
}

// Also resets what the last message left behind: the hint button goes off and the time starts
// anew. A caller that wants the button must switch it on afterwards.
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

// Does not cancel a running search; its answer is still polled and checked against the board when
// it comes.
void SolvableController::Hide() {
    if (engine::GameObject* shown = panel.get()) {
        shown->SetActive(false);
    }
    lift_.clear();
}

}  // namespace game
