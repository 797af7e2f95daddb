// Scenario verbs for undo and redo: a random walk of the player's actions with undos and
// redos, checking at every step that the screen shows the play, and the board reached held
// against the same board laid directly.
#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "app/verbs/level_solver.hpp"
#include "app/verbs/lookups.hpp"
#include "engine/render/renderers.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/text.hpp"
#include "game/hint/count_hint_manager.hpp"
#include "game/hint/hint_manager.hpp"
#include "game/inventory/inventory_manager.hpp"
#include "game/level/level_manager.hpp"
#include "game/main/game_controller.hpp"
#include "game/map/game_map_service.hpp"
#include "game/rules/map_busy_weight.hpp"
#include "game/rules/piece_kinds.hpp"
#include "game/rules/play.hpp"
#include "game/rules/tube_state.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"
#include "platform/headless/scenario_runner.hpp"

namespace app {
namespace {

// Two script entries drive the live game and compare what it shows with what the rules hold.
// Wander picks a random action, sends it as input, lets the frames settle and calls
// ExpectScreenShowsPlay, which sets the scene's pieces, ghosts and buttons against the rules'
// Play. ExpectSameAsLaid takes a Seen snapshot, restarts the level, lays the snapshot's pieces
// again and compares a second snapshot with the first. Both find the pieces through PlayersPieces
// and need the level in its LevelStart state, so the comparison can follow a walk in the same
// script.
constexpr int kSettleFrames = 2;

std::string KindText(game::TubeType type) {
    return game::TubeTypeExtension::ToString(type);
}

// The manager's list also holds pieces of other projections and may hold destroyed ones, so both
// are filtered out. The result is a separate vector of borrowed pointers: a caller may give pieces
// back while walking it, but should fetch a new list after further actions.
std::vector<game::TubeController*> PlayersPieces(TracklayHooks& hooks) {
    std::vector<game::TubeController*> pieces;
    for (game::TubeController* piece : Service<game::TubeManager>(hooks).Objects()) {
        if (piece->Projection() == game::TubeProjectionType::SIMPLE && !piece->destroyed()) {
            pieces.push_back(piece);
        }
    }
    return pieces;
}

// The tint the piece shows: its picture's first drawn part.
engine::Color TintOf(const game::TubeController& piece) {
    // Disabled parts are skipped because their colour is not on the screen. With no picture, or no
    // enabled part, the piece counts as untinted.
    if (piece._image != nullptr) {
        for (const engine::SpriteRenderer* sprite :
             piece._image->GetComponentsInChildren<engine::SpriteRenderer>()) {
            if (sprite->enabled()) {
                return sprite->color;
            }
        }
    }
    return game::TubeController::BASE_COLOR;
}

// The screen shows the play: every piece of the player's where the play has it, turned and
// tinted by its state, none more or fewer; the inventory's buttons show what is left; the
// hint ghosts are the hint placer's.
void ExpectScreenShowsPlay(ScenarioRunner& r, TracklayHooks& hooks, const std::string& where) {
    r.Frame();  // a piece made again shows from its first frame
    const game::rules::Play& play = std::as_const(Service<game::GameMapService>(hooks)).Play();
    std::size_t shown = 0;
    // Lookup goes from the screen to the play by PlayId, which finds a piece the play lacks. A
    // play piece missing from the screen has no entry here and shows only in the count compared
    // after the loops.
    for (game::TubeController* piece : PlayersPieces(hooks)) {
        const game::rules::PlayPiece* held = play.Piece(piece->PlayId());
        const std::string name = where + ": " + piece->gameObject().name();
        if (held == nullptr) {
            ScenarioRunner::Fail(name + " is on the screen and not in the play");
        }
        ++shown;
        const game::Vector3Int cell = piece->GetVector();
        Expect(cell.x == held->cell.x && cell.y == held->cell.y, name + " cell",
               CellText(held->cell), CellText({cell.x, cell.y}));
        // Four turns bring a piece back to where it was, so a rotate of 5 matches a held 1. The
        // message prints the raw values.
        Expect(piece->Rotate() % 4 == held->rotate % 4, name + " rotate",
               std::to_string(held->rotate), std::to_string(piece->Rotate()));
        Expect(piece->State() == held->state, name + " state",
               game::TubeStateExtension::ToString(held->state),
               game::TubeStateExtension::ToString(piece->State()));
        const engine::Color tint = held->state == game::TubeState::SettedWrong
                                       ? game::TubeController::ERROR_POSITION_COLOR
                                       : game::TubeController::BASE_COLOR;
        Expect(TintOf(*piece) == tint, name + " tint", "its state's", "another");
    }
    // The play keeps hint ghosts in the same list as the player's pieces, so the two are counted
    // apart by owner.
    std::size_t inPlay = 0;
    std::size_t ghosts = 0;
    for (const game::rules::PlayPiece& p : play.Pieces()) {
        inPlay += p.PlayersOwn();
        ghosts += p.owner == game::rules::PieceOwner::Hint;
    }
    Expect(shown == inPlay, where + ": pieces on the screen", std::to_string(inPlay),
           std::to_string(shown));
    Expect(ghosts == Service<game::HintManager>(hooks).Objects().size(), where + ": hint ghosts",
           std::to_string(Service<game::HintManager>(hooks).Objects().size()),
           std::to_string(ghosts));
    const auto left = play.InventoryLeft();
    auto& inventory = Service<game::InventoryManager>(hooks);
    for (const game::rules::PieceKind& kind : game::rules::kPieceKinds) {
        // The array is indexed by the type's own code, not by the kind's position in kPieceKinds.
        const std::int32_t n = left[static_cast<std::size_t>(kind.type)];
        Expect(inventory.Count(kind.type) == n, where + ": inventory " + KindText(kind.type),
               std::to_string(n), std::to_string(inventory.Count(kind.type)));
        std::size_t buttons = 0;
        for (game::InventoryItemController* button : inventory.UiObjects()) {
            if (button->GetTubeType() != kind.type) {
                continue;
            }
            ++buttons;
            const engine::Text* label = button->count.get();
            // A missing label reads as empty text, which then fails the comparison below. With 3
            // pieces left the label must be the multiplication sign, a space and 3.
            const std::string text = label != nullptr ? label->text : "";
            Expect(text == "\u00d7 " + std::to_string(n),
                   where + ": button " + button->gameObject().name(), std::to_string(n), text);
        }
        // A kind with 3 left needs exactly one button, and a kind with 0 left needs none. A
        // leftover button reading zero would pass the label check and is caught here.
        Expect(buttons == (n > 0 ? 1u : 0u), where + ": buttons of " + KindText(kind.type),
               std::to_string(n > 0 ? 1 : 0), std::to_string(buttons));
    }
}

// Serves both as the precondition of the two entries and as the walk's loop guard.
bool Playing(TracklayHooks& hooks) {
    return SceneOf(hooks).gameController().State() == game::GameStates::LevelStart;
}

// wander STEPS SEED: the player's actions at random (a piece pulled out of the inventory and
// dropped on its place in the stored solution or anywhere, a laid piece moved, turned or
// given back, a hint), with undos and redos by button and by key among them; after every one
// the screen must show the play. A piece is always left in the inventory, so the walk never
// completes the level.
void Wander(ScenarioRunner& r, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(2);
    const int steps = args.Integer(0);
    // The seed fixes the engine's sequence, so a failing walk can be repeated. The distributions
    // are implementation-defined, so another standard library may walk differently from the same
    // seed.
    std::mt19937 random(static_cast<unsigned>(args.Integer(1)));
    // Gives an index from 0 to n - 1. n must not be 0, since n - 1 would wrap round to the largest
    // size.
    const auto pick = [&random](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    // The map is indexed from 0, so a draw of -1 also tries drops off the board. The braces fix
    // the order of the draws, x before y.
    const auto anyCell = [&random]() -> game::Vector2Int {
        return {std::uniform_int_distribution<int>(-1, 9)(random),
                std::uniform_int_distribution<int>(-1, 12)(random)};
    };
    game::GameScene& scene = SceneOf(hooks);
    if (!scene.gameController().CurrentLevel() || !Playing(hooks)) {
        ScenarioRunner::Fail("wander: no level being played");
    }
    const game::TubeLevel level =
        Service<game::LevelManager>(hooks).Load(*scene.gameController().CurrentLevel());
    std::vector<game::InventoryDto> solution;
    for (const game::InventoryDto& entry : level.inventory) {
        if (entry.projection == game::TubeProjectionType::SIMPLE) {
            solution.push_back(entry);
        }
    }
    const auto at = [](game::Vector2Int c) {
        return std::to_string(c.x) + " " + std::to_string(c.y);
    };
    // Leaving LevelStart ends the walk early, and the check after the loop turns that into a
    // failure.
    for (int step = 0; step < steps && Playing(hooks); ++step) {
        const std::string where = "wander step " + std::to_string(step);
        auto& inventory = Service<game::InventoryManager>(hooks);
        std::int32_t left = 0;
        for (const auto& [kind, count] : inventory.Inventory()) {
            left += count;
        }
        const std::vector<game::TubeController*> laid = PlayersPieces(hooks);
        // Of the 14 draws, 0 to 3 pull a piece out, 4 and 5 move one, 6 and 7 press and release in
        // place, 8 gives one back, 9 and 10 undo, 11 and 12 redo, and 13 asks for a hint.
        const std::size_t what = pick(14);
        // While nothing is laid and more than one piece is left, every draw lands here. With one
        // piece left, draws 0 to 3 fall through and move a laid piece instead.
        if ((what < 4 || laid.empty()) && left > 1) {
            const std::vector<game::InventoryItemController*> buttons = inventory.UiObjects();
            game::InventoryItemController* button = buttons[pick(buttons.size())];
            game::Vector2Int cell = anyCell();
            for (const game::InventoryDto& entry : solution) {
                // Each matching entry takes the cell with a chance of two in three, and a later
                // one overwrites an earlier one. One match leaves the random cell in 1/3 of cases;
                // two matches leave it in 1/9.
                if (entry.tubeType == button->GetTubeType() && pick(3) != 0) {
                    cell = entry.position;
                }
            }
            // The result is ignored because a piece going back to the inventory is a valid outcome
            // here.
            PullOutAndDrop(r, hooks, button->gameObject().name(), cell);
        } else if (what < 8 && !laid.empty()) {
            const game::Vector3Int from = laid[pick(laid.size())]->GetVector();
            const game::Vector2Int to = what < 6 ? anyCell() : game::Vector2Int{from.x, from.y};
            r.RunLine("press " + at({from.x, from.y}));
            r.RunLine("move " + at(to));
            r.RunLine("release");
        } else if (what == 8 && !laid.empty()) {
            const game::Vector3Int from = laid[pick(laid.size())]->GetVector();
            r.RunLine("rclick " + at({from.x, from.y}));
        } else if (what < 11) {
            // Draws below 9 reach this line only when nothing is laid and at most one piece is
            // left; they undo by key.
            r.RunLine(what == 9 ? "click undoBtn" : "key ctrl+z");
        } else if (what < 13) {
            r.RunLine(what == 11 ? "click redoBtn"
                                 : (pick(2) == 0 ? "key ctrl+y" : "key ctrl+shift+z"));
        } else if (!Service<game::HintManager>(hooks).AvailableHints().empty() &&
                   Service<game::CountHintManager>(hooks).HintCount() > 0) {
            // Without an available hint and a remaining hint count the step does nothing, yet the
            // screen is still checked.
            r.RunLine("click HelpBtn");
        }
        r.Frames(kSettleFrames);
        ExpectScreenShowsPlay(r, hooks, where);
    }
    if (!Playing(hooks)) {
        ScenarioRunner::Fail("wander: the level is no longer being played");
    }
}

struct LaidPiece {
    game::TubeType type;
    game::Vector2Int cell;
    std::int32_t rotate;
    bool water;
    // Water is left out of the order but counted in equality, so a piece that differs only in
    // water still lines up with its counterpart and is reported as that piece.
    bool operator<(const LaidPiece& o) const {
        return std::tie(type, cell.x, cell.y, rotate) <
               std::tie(o.type, o.cell.x, o.cell.y, o.rotate);
    }
    bool operator==(const LaidPiece&) const = default;
};

// Holds values rather than pointers into the scene, so the first snapshot outlives the restart.
struct SeenBoard {
    game::rules::Board map;
    std::vector<LaidPiece> pieces;
    std::array<std::int32_t, game::rules::kTubeTypeCodes> left{};
};

// Fails on any piece not SettedCorrect, so wrongly lying pieces must be given back and the frames
// settled before the call.
SeenBoard Seen(TracklayHooks& hooks) {
    SeenBoard seen;
    seen.map = Service<game::GameMapService>(hooks).Board();
    for (game::TubeController* piece : PlayersPieces(hooks)) {
        const game::Vector3Int cell = piece->GetVector();
        if (piece->State() != game::TubeState::SettedCorrect) {
            ScenarioRunner::Fail(piece->gameObject().name() + " does not lie set");
        }
        seen.pieces.push_back(
            {piece->GetTubeType(), {cell.x, cell.y}, piece->Rotate() % 4, piece->HasWater()});
    }
    // The manager's order need not match between the two boards; sorting lets them be compared
    // index by index.
    std::sort(seen.pieces.begin(), seen.pieces.end());
    for (const game::rules::PieceKind& kind : game::rules::kPieceKinds) {
        seen.left[static_cast<std::size_t>(kind.type)] =
            Service<game::InventoryManager>(hooks).Count(kind.type);
    }
    return seen;
}

std::string Describe(const LaidPiece& p) {
    return KindText(p.type) + " " + CellText(p.cell) + " rotate " + std::to_string(p.rotate) +
           (p.water ? " water" : " dry");
}

// expect same-as-laid: the pieces lying wrongly are given back (as a secondary click on each
// does), then the level is restarted and the pieces left are laid directly, each pulled out
// of the inventory, dropped on its cell and turned; the map, the pieces with their water and
// the inventory's counts must be those the board showed.
void ExpectSameAsLaid(ScenarioRunner& r, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(0);
    if (!Playing(hooks)) {
        ScenarioRunner::Fail("same-as-laid: no level being played");
    }
    for (game::TubeController* piece : PlayersPieces(hooks)) {
        if (piece->State() == game::TubeState::SettedWrong) {
            piece->GiveBack();
            // Frames run after each return, so the next piece's state is read with the board
            // already updated.
            r.Frames(kSettleFrames);
        }
    }
    r.Frames(kSettleFrames);
    // Must be taken before the restart, which clears the board it describes.
    const SeenBoard walked = Seen(hooks);
    SceneOf(hooks).gameController().RestartGame();
    r.Frames(30);
    // The pieces go down in sorted order, not in the order they were played, so the comparison
    // also requires that the order of laying makes no difference.
    for (const LaidPiece& p : walked.pieces) {
        LayPiece(r, hooks,
                 game::InventoryDto(p.type, p.cell, p.rotate, game::TubeProjectionType::SIMPLE));
    }
    r.Frames(kSettleFrames);
    const SeenBoard direct = Seen(hooks);
    for (std::int32_t y = 0; y < game::rules::kRows; ++y) {
        for (std::int32_t x = 0; x < game::rules::kColumns; ++x) {
            const auto a = walked.map.At(x, y);
            const auto b = direct.map.At(x, y);
            Expect(a == b, "same-as-laid: cell " + CellText({x, y}),
                   game::MapBusyWeightExtension::ToString(b),
                   game::MapBusyWeightExtension::ToString(a));
        }
    }
    // The sizes are compared first because the loop below uses one index for both lists.
    Expect(walked.pieces.size() == direct.pieces.size(), "same-as-laid: pieces",
           std::to_string(direct.pieces.size()), std::to_string(walked.pieces.size()));
    for (std::size_t i = 0; i < walked.pieces.size(); ++i) {
        Expect(walked.pieces[i] == direct.pieces[i], "same-as-laid: piece",
               Describe(direct.pieces[i]), Describe(walked.pieces[i]));
    }
    for (const game::rules::PieceKind& kind : game::rules::kPieceKinds) {
        const auto k = static_cast<std::size_t>(kind.type);
        Expect(walked.left[k] == direct.left[k], "same-as-laid: inventory " + KindText(kind.type),
               std::to_string(direct.left[k]), std::to_string(walked.left[k]));
    }
}

constexpr GameVerb kVerbs[] = {
    {"wander", Wander},
};

constexpr GameVerb kExpectations[] = {
    {"same-as-laid", ExpectSameAsLaid},
};

}  // namespace

VerbTable UndoVerbs() {
    // The null third entry means that this table supplies no dump function.
    return {kVerbs, kExpectations, nullptr};
}

}  // namespace app
