// Scenario verbs for the level editor: pull objects out of the palette, drag what is being
// dragged onto a cell, wait for the solver's verdict, make package folders, and look at the
// managers' objects, the data folder's files and the map the board calls for.
#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include "app/verbs/lookups.hpp"
#include "engine/camera/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/file_storage.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"
#include "game/editor/debug_game_button_panel_controller.hpp"
#include "game/editor/debug_move_controller.hpp"
#include "game/editor/editor_board.hpp"
#include "game/editor/other_item_controller.hpp"
#include "game/inventory/inventory_manager.hpp"
#include "game/portal/portal_manager.hpp"
#include "game/river/river_manager.hpp"
#include "game/stone/stone_manager.hpp"
#include "game/train/train_manager.hpp"
#include "game/tube/station_manager.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"
#include "platform/headless/headless_platform.hpp"

namespace app {
namespace {

// palette N: pulls an object out of the developer palette's button N (0 rock, 1 stone,
// 2 tree, 3 river, 4 river corner, 5 portal, 6 station); the pointer stays held.
void Palette(ScenarioRunner& r, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(1);
    const auto buttons = Service<game::InventoryManager>(hooks).PaletteObjects();
    const int index = args.Integer(0);
    if (index < 0 || static_cast<std::size_t>(index) >= buttons.size()) {
        ScenarioRunner::Fail("no palette button " + args.Word(0) + " (" +
                             std::to_string(buttons.size()) + " shown)");
    }
    auto* widget =
        buttons[static_cast<std::size_t>(index)]->gameObject().GetComponent<engine::Widget>();
    if (widget == nullptr) {
        ScenarioRunner::Fail("the palette button is not an interface object");
    }
    r.runtime().ui().Layout();
    SwipeOut(r, *widget);
}

// drag-to X Y: finds the drag in progress (a piece or a freely moved object) and moves the
// pointer so that its target is cell (X, Y): pieces snap to the nearest cell, free movement
// cuts toward zero.
void DragTo(ScenarioRunner& r, TracklayHooks&, const ScenarioArgs& args) {
    args.Require(2);
    const int x = args.Integer(0);
    const int y = args.Integer(1);
    engine::Camera& camera = CameraOf(r);
    std::optional<engine::Vec3> tap;
    std::optional<engine::Vec3> start;
    engine::Vec3 aim{static_cast<float>(x), static_cast<float>(y), 0.0f};
    r.runtime().scene().ForEachActive([&](engine::GameObject& object) {
        if (tap) {
            return;
        }
        if (auto* tube = object.GetComponent<game::TubeController>();
            tube != nullptr && tube->State() == game::TubeState::Move) {
            tap = tube->tapPosition;
            start = tube->startPosition;
        } else if (auto* mover = object.GetComponent<game::DebugMoveController>();
                   mover != nullptr && mover->InMove()) {
            tap = mover->tapPosition;
            start = mover->startPosition;
            aim = {x + (x >= 0 ? 0.5f : -0.5f), y + (y >= 0 ? 0.5f : -0.5f), 0.0f};
        }
    });
    if (!tap) {
        ScenarioRunner::Fail("nothing is being dragged");
    }
    const engine::Vec3 tapWorld = camera.ScreenToWorldPoint({tap->x, tap->y});
    const engine::Vec3 pointer{aim.x - start->x + tapWorld.x, aim.y - start->y + tapWorld.y, 0.0f};
    r.platform().MoveTo(camera.WorldToScreenPoint(pointer));
    r.Frame();
}

// solver-wait: frames until the editor's solver has its verdict on the board (the search
// runs beside the frame loop, so a script waits for it in real time, up to a minute).
void SolverWait(ScenarioRunner& r, TracklayHooks&, const ScenarioArgs& args) {
    args.Require(0);
    engine::GameObject* object = r.runtime().scene().Find("DebugPanel");
    auto* panel =
        object != nullptr ? object->GetComponent<game::DebugGameButtonPanelController>() : nullptr;
    if (panel == nullptr) {
        ScenarioRunner::Fail("no developer panel");
    }
    // The panel looks at the board a few times a second; let it see the latest one.
    for (int i = 0; i < 25; ++i) {
        r.Frame();
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (panel->SolverSearching() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        r.Frame();
    }
    if (panel->SolverSearching()) {
        ScenarioRunner::Fail("the solver found no verdict within a minute");
    }
    r.Frame();
}

// folder NAME: makes a folder in the data folder (the editor saves only into existing
// package folders).
void Folder(ScenarioRunner&, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(1);
    game::GameScene& scene = SceneOf(hooks);
    scene.container().Resolve<engine::FileStorage>().MakeFolders(scene.dataFolder() / args.Word(0));
}

// expect count KIND N: the objects a manager holds (pieces, stations, stones, rivers,
// portals, trains) or the palette buttons shown (palette).
void ExpectCount(ScenarioRunner&, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(2);
    const std::string& kind = args.Word(0);
    std::size_t actual = 0;
    if (kind == "pieces") {
        actual = Service<game::TubeManager>(hooks).Objects().size();
    } else if (kind == "stations") {
        actual = Service<game::StationManager>(hooks).Objects().size();
    } else if (kind == "stones") {
        actual = Service<game::StoneManager>(hooks).Objects().size();
    } else if (kind == "rivers") {
        actual = Service<game::RiverManager>(hooks).Objects().size();
    } else if (kind == "portals") {
        actual = Service<game::PortalManager>(hooks).Objects().size();
    } else if (kind == "trains") {
        actual = Service<game::TrainManager>(hooks).Objects().size();
    } else if (kind == "palette") {
        actual = Service<game::InventoryManager>(hooks).PaletteObjects().size();
    } else {
        throw platform::ScenarioSyntaxError(
            "count of pieces, stations, stones, rivers, "
            "portals, trains or palette");
    }
    Expect(static_cast<int>(actual) == args.Integer(1), "count " + kind, args.Word(1),
           std::to_string(actual));
}

// expect file PATH [TEXT]: a file of the data folder exists (and holds TEXT).
void ExpectFile(ScenarioRunner&, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(1, 64);
    game::GameScene& scene = SceneOf(hooks);
    const engine::TextFile file = scene.container().Resolve<engine::FileStorage>().ReadText(
        scene.dataFolder() / args.Word(0), std::numeric_limits<std::size_t>::max());
    if (!file.text) {
        ScenarioRunner::Fail("no file " + args.Word(0) + " in the data folder");
    }
    if (args.size() > 1) {
        const std::string& content = *file.text;
        const std::string wanted = args.TextFrom(1);
        Expect(content.find(wanted) != std::string::npos, "file " + args.Word(0),
               "a text holding " + wanted, content);
    }
}

// expect no-file PATH: the data folder has no such file.
void ExpectNoFile(ScenarioRunner&, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(1);
    game::GameScene& scene = SceneOf(hooks);
    const engine::TextFile file = scene.container().Resolve<engine::FileStorage>().ReadText(
        scene.dataFolder() / args.Word(0), 0);
    Expect(file.problem == engine::TextFile::Problem::Missing, "no-file " + args.Word(0),
           "no such file", "a file");
}

// expect map-matches-board: every cell holds exactly what the objects on it say.
void ExpectMapMatchesBoard(ScenarioRunner&, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(0);
    const std::string fault = game::EditorBoard::MapFault(SceneOf(hooks).container());
    Expect(fault.empty(), "map-matches-board", "the map the board shows", fault);
}

constexpr GameVerb kVerbs[] = {
    {"palette", Palette},
    {"drag-to", DragTo},
    {"solver-wait", SolverWait},
    {"folder", Folder},
};

constexpr GameVerb kExpectations[] = {
    {"count", ExpectCount},
    {"file", ExpectFile},
    {"no-file", ExpectNoFile},
    {"map-matches-board", ExpectMapMatchesBoard},
};

}  // namespace

VerbTable EditorVerbs() {
    return {kVerbs, kExpectations, nullptr};
}

}  // namespace app
