#pragma once

#include <optional>
#include <vector>

#include "engine/di/lazy.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "game/rules/level_board.hpp"
#include "game/rules/play.hpp"
#include "game/solvable/solvable_search.hpp"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class GameFlow;
class HintManager;
class GameMapService;
class TextLocalized;
class TubeController;
class TubeManager;

// The play screen's question "can this still be solved?" ("solvableBtn"): the pieces laid
// so far, left where they are, and what is left in the inventory, as the level's play state
// holds them, are searched beside the frame loop, and the answer comes in a short line under the
// top bar ("solvableText"): "Still solvable", "Not this way", or "Can't tell" when the search ran
// out of its budget. Free and as often as the player likes. After "Not this way" one hint
// ("solvableHintBtn") marks the laid pieces no solution keeps, the fewest to lift, each until it is
// moved. The line goes when the board changes, the train drives, or after a few seconds.
class SolvableController : public engine::Component, public engine::IInjectable {
  public:
    static constexpr const char* kChecking = "$game.solvable.checking";
    static constexpr const char* kSolvable = "$game.solvable.yes";
    static constexpr const char* kNotThisWay = "$game.solvable.no";
    static constexpr const char* kCantTell = "$game.solvable.unknown";
    // How long an answer stays.
    static constexpr float kShownSeconds = 6.0f;

    engine::Ref<engine::Button> solvableBtn;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<TextLocalized> solvableText;
    engine::Ref<engine::Button> showBtn;

    void Inject(engine::Container& container) override;
    void Awake() override;
    void Update() override;
    bool Animating() const override { return search_.Searching(); }

    // Asks about the board as it is now.
    void Ask();
    // Spends a hint on marking the pieces to lift (after "Not this way").
    void ShowPiecesToLift();
    // A search is running.
    bool Searching() const { return search_.Searching(); }

  private:
    // The player's pieces laid now, as the level's play has them, with their names.
    struct Laid {
        std::vector<rules::Placement> placements;
        std::vector<rules::ObjectId> pieces;
    };
    Laid LaidNow() const;
    // The piece manager's piece of that name in the play, or null.
    TubeController* PieceNamed(rules::ObjectId id) const;
    void Show(const char* key);
    void Hide();

    GameFlow* controller_ = nullptr;
    std::optional<engine::Lazy<TubeManager>> tubes_;
    std::optional<engine::Lazy<GameMapService>> map_;
    std::optional<engine::Lazy<HintManager>> hints_;
    SolvableSearch search_;
    // What the question was about; the answer holds while the board stays so.
    Laid asked_;
    std::vector<std::size_t> lift_;
    float shownFor_ = 0.0f;
};

}  // namespace game
