/*
 * Plays a level from its stored solution by moving the pointer, so pieces pass through the same
 * swipe, drag, drop and tap as in a player's hands. SolveCurrentLevel walks the level's inventory
 * and hands its SIMPLE entries to LayPiece, which has PullOutAndDrop place the piece and then taps
 * it round to its turn. The order is fixed: the swipe leaves the pointer held, the drag moves and
 * releases it, and some frames must pass before the piece's state is read. The game's state is
 * checked between steps, because a finished route ends the work early.
 */
#include "app/verbs/level_solver.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "app/tracklay_hooks.hpp"
#include "app/verbs/lookups.hpp"
#include "engine/camera/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/installers/game_scene.hpp"
#include "game/level/level_manager.hpp"
#include "game/main/game_controller.hpp"
#include "game/rules/level/tube_level.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/headless/scenario_runner.hpp"

namespace app {
namespace {

// Frames after a drop or a tap, so the piece's deferred route check has run.
constexpr int kSettleFrames = 2;

// The inventory row names its buttons "Inv_<KIND>_<n>"; the first active one of the kind.
std::string FindButton(engine::Scene& scene, game::TubeType kind) {
    // The closing underscore is part of the match: without it, a kind named A would also match the
    // buttons of a kind named AB.
    const std::string prefix = "Inv_" + game::TubeTypeExtension::ToString(kind) + "_";
    std::string found;
    scene.ForEachActive([&](engine::GameObject& object) {
        // The walk over the active objects goes on after a hit, so the empty check is what keeps
        // the first match from being replaced by a later one.
        if (found.empty() && object.name().starts_with(prefix)) {
            found = object.name();
        }
    });
    if (found.empty()) {
        ScenarioRunner::Fail("no inventory button for " + game::TubeTypeExtension::ToString(kind));
    }
    return found;
}

// Finds the piece that the swipe created: one that is missing from the list taken before the swipe
// and is now being moved. Fail throws, so the function needs no return after it.
game::TubeController& NewPiece(game::TubeManager& tubes,
                               const std::vector<game::TubeController*>& before) {
    for (game::TubeController* tube : tubes.Objects()) {
        if (std::find(before.begin(), before.end(), tube) == before.end() &&
            tube->State() == game::TubeState::Move) {
            return *tube;
        }
    }
    ScenarioRunner::Fail("the swipe pulled no piece out of the inventory");
}

// The piece follows the pointer by the pointer's travel since the drag began, so the pointer
// goes to where the drag started plus the way from the piece's start to the target cell.
void DragOriginTo(ScenarioRunner& r, game::TubeController& piece, game::Vector2Int cell) {
    engine::Camera& camera = CameraOf(r);
    const engine::Vec3 tapWorld = camera.ScreenToWorldPoint(piece.tapPosition.xy());
    // With the drag begun at world (2, 1), the piece starting at (5, 0) and the cell (3, 4), the
    // pointer goes to (0, 5). It has then travelled (-2, 4), and the same travel takes the piece
    // from (5, 0) to (3, 4).
    const engine::Vec3 target{tapWorld.x + static_cast<float>(cell.x) - piece.startPosition.x,
                              tapWorld.y + static_cast<float>(cell.y) - piece.startPosition.y,
                              0.0f};
    r.platform().MoveTo(camera.WorldToScreenPoint(target));
    // This frame lets the piece follow the pointer to its new place before the release drops it.
    r.Frame();
    r.platform().Release();
    r.Frame();
    r.Frames(kSettleFrames);
}

// A tap: press and release on the origin cell, which the piece covers whatever its turn.
void Tap(ScenarioRunner& r, game::Vector2Int cell) {
    const engine::Vec2 at =
        r.WorldToScreen({static_cast<float>(cell.x), static_cast<float>(cell.y)});
    r.platform().PressAt(at);
    r.Frame();
    r.platform().Release();
    r.Frame();
    r.Frames(kSettleFrames);
}

}  // namespace

void LayPiece(ScenarioRunner& r, TracklayHooks& hooks, const game::InventoryDto& entry) {
    game::GameScene& scene = SceneOf(hooks);
    const std::string kind = game::TubeTypeExtension::ToString(entry.tubeType);
    game::TubeController* dropped =
        PullOutAndDrop(r, hooks, FindButton(r.runtime().scene(), entry.tubeType), entry.position);
    if (dropped == nullptr) {
        ScenarioRunner::Fail(kind + " for " + CellText(entry.position) +
                             " went back to the inventory");
    }
    game::TubeController& piece = *dropped;
    const game::Vector3Int landed = piece.GetVector();
    // The game decides where a dropped piece comes to rest, so the cell is checked before any tap;
    // the taps below go to the entry's cell and would miss a piece lying elsewhere.
    if (landed.x != entry.position.x || landed.y != entry.position.y) {
        ScenarioRunner::Fail(kind + " for " + CellText(entry.position) + " landed on " +
                             CellText({landed.x, landed.y}));
    }

    // Brings any stored turn into 0 to 3, negative ones too, as % keeps the sign in C++: -1 gives
    // -1 + 4 = 3, and 6 gives 2 + 4 = 6 and then 2.
    const int wanted = ((entry.rotate % 4) + 4) % 4;
    for (int tries = 0; piece.Rotate() % 4 != wanted; ++tries) {
        // A finished route sends the train, and pieces no longer turn.
        if (scene.gameController().State() == game::GameStates::GoTrain) {
            return;
        }
        // Four taps are a full circle of quarter turns, so a piece that still does not match after
        // them will not come round with more.
        if (tries == 4) {
            ScenarioRunner::Fail(kind + " on " + CellText(entry.position) + " does not turn to " +
                                 std::to_string(wanted) + " (stays at " +
                                 std::to_string(piece.Rotate()) + ", " +
                                 game::TubeStateExtension::ToString(piece.State()) + ")");
        }
        Tap(r, entry.position);
    }
    // Before its last turn a piece may lie across something; turned, it must fit.
    if (piece.State() != game::TubeState::SettedCorrect &&
        scene.gameController().State() == game::GameStates::LevelStart) {
        ScenarioRunner::Fail(kind + " on " + CellText(entry.position) + " turned " +
                             std::to_string(wanted) + " does not fit (" +
                             game::TubeStateExtension::ToString(piece.State()) + ")");
    }
}

game::TubeController* PullOutAndDrop(ScenarioRunner& r, TracklayHooks& hooks,
                                     const std::string& button, game::Vector2Int cell) {
    auto& tubes = Service<game::TubeManager>(hooks);
    // A copy of the list, not a reference: the swipe adds to the manager's list, and NewPiece
    // needs the old one to compare with.
    const std::vector<game::TubeController*> before = tubes.Objects();
    r.RunLine("swipe " + button);
    game::TubeController& piece = NewPiece(tubes, before);
    // Taken before the drop, because a piece that goes back to the inventory is destroyed and this
    // reference then tests false. The piece variable must not be used after the drop until that
    // test has passed.
    const engine::Ref<engine::GameObject> alive(&piece.gameObject());
    DragOriginTo(r, piece, cell);
    return alive ? &piece : nullptr;
}

void SolveCurrentLevel(ScenarioRunner& r, TracklayHooks& hooks) {
    game::GameScene& scene = SceneOf(hooks);
    const auto& current = scene.gameController().CurrentLevel();
    if (!current) {
        ScenarioRunner::Fail("no level started");
    }
    const game::TubeLevel level = scene.container().Resolve<game::LevelManager>().Load(*current);
    for (const game::InventoryDto& entry : level.inventory) {
        // Entries of other projections, such as hint pieces, are not pulled out of the inventory
        // by the player.
        if (entry.projection != game::TubeProjectionType::SIMPLE) {
            continue;
        }
        // Checked before each piece: an earlier one may already have completed the route, and the
        // entries left over are then not laid.
        if (scene.gameController().State() != game::GameStates::LevelStart) {
            return;
        }
        LayPiece(r, hooks, entry);
    }
}

}  // namespace app
