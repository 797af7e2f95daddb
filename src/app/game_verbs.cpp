// The game's scenario verbs: start levels, set preferences, reload, work the interface by
// name, and look at the game's state.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "app/level_solver.hpp"
#include "app/tracklay_hooks.hpp"
#include "engine/camera/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/file_storage.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"
#include "game/installers/game_scene.hpp"
#include "game/inventory/inventory_manager.hpp"
#include "game/level/level_path.hpp"
#include "game/localization/text_localized.hpp"
#include "game/main/debug_move_controller.hpp"
#include "game/main/editor_board.hpp"
#include "game/main/game_controller.hpp"
#include "game/map/game_map_service.hpp"
#include "game/menu/dialog/confirm_dialog_controller.hpp"
#include "game/menu/elements/debug_game_button_panel_controller.hpp"
#include "game/menu/menu_manager.hpp"
#include "game/menu/menus/menu_base.hpp"
#include "game/money/money_service.hpp"
#include "game/portal/portal_controller.hpp"
#include "game/portal/portal_manager.hpp"
#include "game/river/river_manager.hpp"
#include "game/stone/stone_manager.hpp"
#include "game/train/train_controller.hpp"
#include "game/train/train_manager.hpp"
#include "game/tube/connector_controller.hpp"
#include "game/tube/map_busy_weight.hpp"
#include "game/tube/station_controller.hpp"
#include "game/tube/station_manager.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/headless/scenario_runner.hpp"

namespace app {
namespace {

using platform::ScenarioArgs;
using platform::ScenarioRunner;
using Json = nlohmann::ordered_json;

// How far above the button's top edge a swipe ends. kSwipeSteps splits the way there into equal
// moves, one frame each, so the game sees a drag and not a single jump.
constexpr float kSwipeDistancePx = 60.0f;
constexpr int kSwipeSteps = 4;

// Turns a missing scene into a failed scenario; the line after Fail relies on Fail not returning.
// Verbs capture the hooks and ask for the scene on each call, since a reload between two lines of
// a script tears the scene down and builds it again.
game::GameScene& SceneOf(TracklayHooks& hooks) {
    if (hooks.scene() == nullptr) {
        ScenarioRunner::Fail("no game scene");
    }
    return *hooks.scene();
}

// Looks a service up afresh in the present scene's container. The result should not be kept across
// a reload, for the same reason as the scene itself.
template <class T>
T& Service(TracklayHooks& hooks) {
    return SceneOf(hooks).container().Resolve<T>();
}

engine::Widget& WidgetNamed(ScenarioRunner& r, const std::string& name) {
    engine::GameObject* object = r.runtime().scene().Find(name);
    if (object == nullptr) {
        ScenarioRunner::Fail("no active interface object \"" + name + "\"");
    }
    engine::Widget* widget = object->GetComponent<engine::Widget>();
    if (widget == nullptr) {
        ScenarioRunner::Fail("\"" + name + "\" is not an interface object");
    }
    // Callers read ScreenRect next, so the layout is run first; otherwise they could get a rect
    // from before the latest change to the interface.
    r.runtime().ui().Layout();
    return *widget;
}

// An active object by name, or by a path of names from one ("sounds/Label"); nullptr if none
// (an object on the path that is not active counts as none).
engine::GameObject* ObjectAt(ScenarioRunner& r, const std::string& path) {
    // Each round cuts out the name up to the next slash. For "sounds/Label" slash is 6: Find gets
    // "sounds", then FindChild gets the text from 7 to the end, "Label". A name that isn't found
    // ends the loop with null. Since slashes split the path, an object whose own name holds one
    // can't be reached this way.
    std::size_t slash = path.find('/');
    engine::GameObject* object = r.runtime().scene().Find(path.substr(0, slash));
    while (object != nullptr && slash != std::string::npos) {
        const std::size_t start = slash + 1;
        slash = path.find('/', start);
        object = object->FindChild(path.substr(start, slash - start));
    }
    return object != nullptr && object->activeInHierarchy() ? object : nullptr;
}

// Gives the two ways to miss their own messages: no active object at the path, or an object
// without the component. The argument what is just the noun used in the second message.
template <class C>
C& ComponentAt(ScenarioRunner& r, const std::string& path, const char* what) {
    engine::GameObject* object = ObjectAt(r, path);
    if (object == nullptr) {
        ScenarioRunner::Fail("no active object \"" + path + "\"");
    }
    C* component = object->GetComponent<C>();
    if (component == nullptr) {
        ScenarioRunner::Fail("\"" + path + "\" has no " + what);
    }
    return *component;
}

engine::Vec2 Centre(const engine::Rect& rect) {
    return {rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
}

// Writes a cell as "3,4", dropping z. NormaliseCell brings the script's spelling to the same form,
// so the two can be compared as strings.
std::string CellText(game::Vector3Int cell) {
    return std::to_string(cell.x) + "," + std::to_string(cell.y);
}

// "3 4", "3,4" or "(3, 4)" as written after a sub-verb.
std::string NormaliseCell(std::string text) {
    std::string out;
    // Brackets are dropped, a space becomes a comma unless nothing or a comma stands before it,
    // and a comma after a comma is dropped. In "(3, 4)" the comma is kept and the space after it
    // adds nothing, giving "3,4". In "3 , 4" the space already made the comma, so the written one
    // is dropped, with the same result.
    for (const char c : text) {
        if (c == '(' || c == ')' || c == ' ') {
            if (c == ' ' && !out.empty() && out.back() != ',') {
                out += ',';
            }
            continue;
        }
        if (c == ',' && !out.empty() && out.back() == ',') {
            continue;
        }
        out += c;
    }
    return out;
}

// Another word, or another case such as "True", is a mistake in the script and not a failed
// expectation, so it throws ScenarioSyntaxError instead of calling Fail.
bool ParseBool(const std::string& word) {
    if (word == "true" || word == "1" || word == "yes") {
        return true;
    }
    if (word == "false" || word == "0" || word == "no") {
        return false;
    }
    throw platform::ScenarioSyntaxError("expected true or false, got \"" + word + "\"");
}

// The caller does the comparison and passes the result, so numbers can be compared as numbers
// while the message shows them as text. The message parts are built by the caller even when the
// check holds.
void Expect(bool holds, const std::string& what, const std::string& expected,
            const std::string& actual) {
    if (!holds) {
        ScenarioRunner::Fail(what + ": expected " + expected + ", got " + actual);
    }
}

// A dialog counts as open when its object is active. The pointers are for use at once: the callers
// here run no frame while they hold the list, and new code should keep to that, as a frame may
// destroy a dialog.
std::vector<game::ConfirmDialogController*> OpenDialogs(engine::Scene& scene) {
    std::vector<game::ConfirmDialogController*> dialogs;
    scene.ForEachActive([&](engine::GameObject& object) {
        if (auto* dialog = object.GetComponent<game::ConfirmDialogController>()) {
            dialogs.push_back(dialog);
        }
    });
    return dialogs;
}

// A label that isn't set and a label without a key both give JSON null. The dump writes that null
// as it is, while the dialog expectation tests is_string before it reads the text.
Json KeyOf(const engine::Ref<game::TextLocalized>& label) {
    if (label && label->Key()) {
        return *label->Key();
    }
    return nullptr;
}

// Serves pieces and stations alike, as a station is described through its Tube. The ordered JSON
// type keeps the fields in the order written here, so reordering them changes the dump's text.
Json PieceJson(const game::TubeController& tube) {
    const game::Vector3Int cell = tube.GetVector();
    return Json{{"name", tube.gameObject().name()},
                {"type", game::TubeTypeExtension::ToString(tube.GetTubeType())},
                {"cell", {cell.x, cell.y}},
                {"rotate", tube.Rotate()},
                {"projection", game::TubeProjectionTypeExtension::ToString(tube.Projection())},
                {"state", game::TubeStateExtension::ToString(tube.State())},
                {"water", tube.HasWater()}};
}

// A swipe up out of a button, as a finger pulls a piece out; the pointer stays held. A button
// scrolled out of its row is brought into view first.
void SwipeUp(ScenarioRunner& r, engine::Widget& widget) {
    if (auto* row = widget.gameObject().GetComponentInParent<engine::ScrollRect>()) {
        const engine::Rect view = row->ScreenRect();
        // Tries the row at positions 0, 0.05, 0.1 and so on up to 1, with a layout after each so
        // that the next ScreenRect is current, and stops once the button lies wholly between the
        // view's left and right edges. A button already in view leaves the row where it was. If no
        // earlier position fits, the swipe starts with the row at 1.
        for (int i = 0; i <= 20; ++i) {
            const engine::Rect rect = widget.ScreenRect();
            if (rect.x >= view.x && rect.x + rect.w <= view.x + view.w) {
                break;
            }
            row->SetHorizontalNormalizedPosition(static_cast<float>(i) / 20.0f);
            r.runtime().ui().Layout();
        }
    }
    // Read again after the loop, because scrolling moves the button.
    const engine::Rect rect = widget.ScreenRect();
    const engine::Vec2 start = Centre(rect);
    // The pointer goes straight up from the button's centre. For a button 40 px high it travels 20
    // + 60 = 80 px, which is 20 px in each of the four steps.
    const float endY = rect.y + rect.h + kSwipeDistancePx;
    // The press gets a frame of its own, so it is handled while the pointer is still on the
    // button.
    r.platform().PressAt(start);
    r.Frame();
    for (int i = 1; i <= kSwipeSteps; ++i) {
        const float t = static_cast<float>(i) / kSwipeSteps;
        r.platform().MoveTo({start.x, start.y + (endY - start.y) * t});
        r.Frame();
    }
}

// Finds the drag in progress (a piece or a freely moved object) and moves the pointer so that
// its target is cell (x, y): pieces snap to the nearest cell, free movement cuts toward zero.
void DragTo(ScenarioRunner& r, TracklayHooks& hooks, int x, int y) {
    engine::Camera* camera = r.runtime().mainCamera();
    if (camera == nullptr) {
        ScenarioRunner::Fail("no main camera");
    }
    std::optional<engine::Vec3> tap;
    std::optional<engine::Vec3> start;
    engine::Vec3 aim{static_cast<float>(x), static_cast<float>(y), 0.0f};
    // The first match in the walk wins; once tap is set, the remaining objects are passed over. A
    // piece counts only in the Move state, and an object that has both components is tried as a
    // piece first.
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
            // Aims at the middle of the span that cuts to the wanted cell: 3 becomes 3.5, and -2
            // becomes -2.5, which cuts back to -2. Aiming at 3 itself would let a tiny rounding
            // error give 2.
            aim = {x + (x >= 0 ? 0.5f : -0.5f), y + (y >= 0 ? 0.5f : -0.5f), 0.0f};
        }
    });
    (void)hooks;
    if (!tap) {
        ScenarioRunner::Fail("nothing is being dragged");
    }
    const engine::Vec3 tapWorld = camera->ScreenToWorldPoint({tap->x, tap->y});
    // Moves the pointer by as much as the object has to move, so the point where it was grabbed is
    // kept. An object that started at (2, 0), was pressed at world (2.25, 0.25) and is meant for
    // (5, 3) needs the pointer at (5.25, 3.25). The platform takes screen positions, so the result
    // is converted back.
    const engine::Vec3 pointer{aim.x - start->x + tapWorld.x, aim.y - start->y + tapWorld.y, 0.0f};
    r.platform().MoveTo(camera->WorldToScreenPoint(pointer));
    r.Frame();
}

// Fills the runner's three tables: verbs act on the game, expectations compare and fail on a
// mismatch, and the dump field writes the game's state. Throughout, a malformed argument throws
// ScenarioSyntaxError, while a game that isn't in the expected state goes through Fail. A new
// entry should keep that split, since the two are different kinds of error.
void AddVerbsTo(ScenarioRunner& runner, TracklayHooks& hooks) {
    // Entries are set by name, so a second assignment to the same name replaces the first.
    auto& verbs = runner.verbs();
    verbs["start"] = [&hooks](ScenarioRunner& r, const ScenarioArgs& args) {
        args.Require(1);
        const auto level = game::LevelPath::Parse(args.Word(0));
        if (!level) {
            throw platform::ScenarioSyntaxError("expected PACKAGE/N, got \"" + args.Word(0) + "\"");
        }
        game::GameController& controller = SceneOf(hooks).gameController();
        engine::Scene::Guard("start", [&] { controller.StartGame(*level); });
        r.Frame();
    };
    verbs["pref"] = [&hooks](ScenarioRunner&, const ScenarioArgs& args) {
        args.Require(2);
        // Writes to the store directly and runs no frame. The pref and nopref expectations read
        // from the same store, so they see the value at once.
        hooks.prefs().SetInt(args.Word(0), static_cast<std::int32_t>(args.Integer(1)));
    };
    verbs["reload"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        args.Require(0);
        // This only places a request; the frame after it gives the runtime a turn before the
        // script's next line.
        r.runtime().RequestReload();
        r.Frame();
    };
    verbs["click"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        // The rest of the line is taken as the name, so it may hold spaces. The point is fixed
        // before the press, and press and release each get a frame, so the interface sees the
        // pointer go down and then up at the same place.
        const engine::Vec2 at = Centre(WidgetNamed(r, args.TextFrom(0)).ScreenRect());
        r.platform().PressAt(at);
        r.Frame();
        r.platform().Release();
        r.Frame();
    };
    verbs["swipe"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        SwipeUp(r, WidgetNamed(r, args.TextFrom(0)));
    };
    // palette N: pulls an object out of the developer palette's button N (0 rock, 1 stone,
    // 2 tree, 3 river, 4 river corner, 5 portal, 6 station); the pointer stays held.
    verbs["palette"] = [&hooks](ScenarioRunner& r, const ScenarioArgs& args) {
        args.Require(1);
        const auto buttons = Service<game::InventoryManager>(hooks).PaletteObjects();
        const int index = args.Integer(0);
        // A negative index is caught before it is cast to size_t, which would turn -1 into a huge
        // number. The message gives the number of buttons shown, as the list depends on what the
        // palette holds at the time.
        if (index < 0 || static_cast<std::size_t>(index) >= buttons.size()) {
            ScenarioRunner::Fail("no palette button " + args.Word(0) + " (" +
                                 std::to_string(buttons.size()) + " shown)");
        }
        auto* widget =
            buttons[static_cast<std::size_t>(index)]->gameObject().GetComponent<engine::Widget>();
        if (widget == nullptr) {
            ScenarioRunner::Fail("the palette button is not an interface object");
        }
        // The button comes from the inventory manager and not from WidgetNamed, so the layout that
        // WidgetNamed would have run is done here before SwipeUp reads the rects.
        r.runtime().ui().Layout();
        SwipeUp(r, *widget);
    };
    // drag-to X Y: moves the pointer of the drag in progress so that the dragged object
    // lands on cell (X, Y).
    verbs["drag-to"] = [&hooks](ScenarioRunner& r, const ScenarioArgs& args) {
        args.Require(2);
        DragTo(r, hooks, args.Integer(0), args.Integer(1));
    };
    // solver-wait: frames until the editor's solver has its verdict on the board (the search
    // runs beside the frame loop, so a script waits for it in real time, up to a minute).
    verbs["solver-wait"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        args.Require(0);
        engine::GameObject* object = r.runtime().scene().Find("DebugPanel");
        auto* panel = object != nullptr
                          ? object->GetComponent<game::DebugGameButtonPanelController>()
                          : nullptr;
        if (panel == nullptr) {
            ScenarioRunner::Fail("no developer panel");
        }
        // The panel looks at the board a few times a second; let it see the latest one.
        for (int i = 0; i < 25; ++i) {
            r.Frame();
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The short sleep gives the search real time between frames instead of racing through
        // them, and the frames let the panel take in the result. The steady clock keeps the limit
        // right if the system time is changed.
        while (panel->SolverSearching() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            r.Frame();
        }
        // The loop ends on a verdict as well as on the deadline, so the panel is asked again to
        // tell which it was.
        if (panel->SolverSearching()) {
            ScenarioRunner::Fail("the solver found no verdict within a minute");
        }
        r.Frame();
    };
    // folder NAME: makes a folder in the data folder (the editor saves only into existing
    // package folders).
    verbs["folder"] = [&hooks](ScenarioRunner&, const ScenarioArgs& args) {
        args.Require(1);
        game::GameScene& scene = SceneOf(hooks);
        scene.container().Resolve<engine::FileStorage>().MakeFolders(scene.dataFolder() /
                                                                     args.Word(0));
    };
    // choose NAME N: picks option N of a drop-down list.
    verbs["choose"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        args.Require(2);
        auto* dropdown = WidgetNamed(r, args.Word(0)).gameObject().GetComponent<engine::Dropdown>();
        if (dropdown == nullptr) {
            ScenarioRunner::Fail("\"" + args.Word(0) + "\" is not a drop-down list");
        }
        // Sets the value directly and not by clicks, so the list need not be opened first, but its
        // object must be active for WidgetNamed to find it.
        dropdown->SetValue(args.Integer(1));
        r.Frame();
    };

    verbs["solve"] = [&hooks](ScenarioRunner& r, const ScenarioArgs& args) {
        args.Require(0);
        SolveCurrentLevel(r, hooks);
    };

    auto& expect = runner.expectations();
    expect["state"] = [&hooks](ScenarioRunner&, const ScenarioArgs& args) {
        args.Require(1);
        const std::string actual = game::ToString(SceneOf(hooks).gameController().State());
        Expect(actual == args.Word(0), "state", args.Word(0), actual);
    };
    expect["level"] = [&hooks](ScenarioRunner&, const ScenarioArgs& args) {
        args.Require(1);
        const auto& level = SceneOf(hooks).gameController().CurrentLevel();
        // With no current level the text is "none", so a script can expect that too.
        const std::string actual = level ? level->GetPath() : "none";
        Expect(actual == args.Word(0), "level", args.Word(0), actual);
    };
    expect["balance"] = [&hooks](ScenarioRunner&, const ScenarioArgs& args) {
        args.Require(1);
        const int actual = Service<game::MoneyService>(hooks).Balance();
        Expect(actual == args.Integer(0), "balance", args.Word(0), std::to_string(actual));
    };
    expect["pref"] = [&hooks](ScenarioRunner&, const ScenarioArgs& args) {
        args.Require(2);
        // The number alone can't tell a missing key from a stored value. Asking HasKey as well
        // makes a missing key fail even if GetInt happens to return the expected number.
        const bool has = hooks.prefs().HasKey(args.Word(0));
        const int actual = hooks.prefs().GetInt(args.Word(0));
        Expect(has && actual == args.Integer(1), "pref " + args.Word(0), args.Word(1),
               has ? std::to_string(actual) : "no such key");
    };
    expect["nopref"] = [&hooks](ScenarioRunner&, const ScenarioArgs& args) {
        args.Require(1);
        // Arguments are evaluated before the call, so GetInt runs here even when the key is
        // missing; its text is then not used.
        Expect(!hooks.prefs().HasKey(args.Word(0)), "pref " + args.Word(0), "no such key",
               std::to_string(hooks.prefs().GetInt(args.Word(0))));
    };
    expect["picture"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        args.Require(2);
        const std::string& actual = ComponentAt<engine::Image>(r, args.Word(0), "picture").sprite;
        Expect(actual == args.Word(1), "picture of " + args.Word(0), args.Word(1), actual);
    };
    expect["text"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        const std::string expected = args.TextFrom(1);
        // The match is exact, spaces and case included. The quotes in the message make a leading
        // or trailing space visible.
        const std::string& actual = ComponentAt<engine::Text>(r, args.Word(0), "text").text;
        Expect(actual == expected, "text of " + args.Word(0), "\"" + expected + "\"",
               "\"" + actual + "\"");
    };
    expect["shown"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        args.Require(2);
        // A missing object and an inactive one both count as not shown, so an expected false also
        // holds for a name that no object has.
        const bool actual = ObjectAt(r, args.Word(0)) != nullptr;
        Expect(actual == ParseBool(args.Word(1)), "shown " + args.Word(0), args.Word(1),
               actual ? "true" : "false");
    };
    expect["pressable"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        args.Require(2);
        // Unlike shown, this needs an active object with a Selectable: without one the scenario
        // fails whichever answer was expected.
        const bool actual =
            ComponentAt<engine::Selectable>(r, args.Word(0), "button").IsInteractable();
        Expect(actual == ParseBool(args.Word(1)), "pressable " + args.Word(0), args.Word(1),
               actual ? "true" : "false");
    };
    expect["trains"] = [&hooks](ScenarioRunner&, const ScenarioArgs& args) {
        args.Require(1);
        const int actual = static_cast<int>(Service<game::TrainManager>(hooks).Objects().size());
        Expect(actual == args.Integer(0), "trains", args.Word(0), std::to_string(actual));
    };
    expect["cell"] = [&hooks](ScenarioRunner&, const ScenarioArgs& args) {
        args.Require(3);
        const int x = args.Integer(0);
        const int y = args.Integer(1);
        // A cell off the board is a mistake in the script, and it is stopped here before GetWeight
        // is asked about it.
        if (!game::GameMapService::IsOnBoard(x, y)) {
            throw platform::ScenarioSyntaxError("cell off the board");
        }
        const std::string actual = game::MapBusyWeightExtension::ToString(
            Service<game::GameMapService>(hooks).GetWeight(x, y));
        Expect(actual == args.Word(2), "cell " + args.Word(0) + " " + args.Word(1), args.Word(2),
               actual);
    };
    expect["piece"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        // Three or four words, so that a cell can be written as one word, "3,4", or as two, "3 4".
        // TextFrom(2) takes in both forms, and NormaliseCell makes them equal.
        args.Require(3, 4);
        const std::string& name = args.Word(0);
        engine::GameObject* object = r.runtime().scene().Find(name);
        game::TubeController* tube =
            object != nullptr ? object->GetComponent<game::TubeController>() : nullptr;
        if (tube == nullptr) {
            ScenarioRunner::Fail("no piece \"" + name + "\"");
        }
        const std::string& field = args.Word(1);
        const std::string expected = args.TextFrom(2);
        // Each branch sets both the text for the message and the verdict. State and cell are
        // compared as text, rotate and water by value, so "yes" and "true" both fit a piece with
        // water.
        std::string actual;
        bool holds = false;
        if (field == "state") {
            actual = game::TubeStateExtension::ToString(tube->State());
            holds = actual == expected;
        } else if (field == "cell") {
            actual = CellText(tube->GetVector());
            holds = actual == NormaliseCell(expected);
        } else if (field == "rotate") {
            actual = std::to_string(tube->Rotate());
            holds = tube->Rotate() == args.Integer(2);
        } else if (field == "water") {
            actual = tube->HasWater() ? "true" : "false";
            holds = tube->HasWater() == ParseBool(args.Word(2));
        } else {
            throw platform::ScenarioSyntaxError("piece field is state, cell, rotate or water");
        }
        Expect(holds, "piece " + name + " " + field, expected, actual);
    };
    expect["inventory"] = [&hooks](ScenarioRunner&, const ScenarioArgs& args) {
        args.Require(2);
        // Parsed before counting, so a misspelt kind is reported as such and doesn't pass for a
        // kind with a count of 0.
        const auto type = game::TubeTypeExtension::Parse(args.Word(0));
        if (!type) {
            throw platform::ScenarioSyntaxError("unknown piece kind \"" + args.Word(0) + "\"");
        }
        const int actual = Service<game::InventoryManager>(hooks).Count(*type);
        Expect(actual == args.Integer(1), "inventory " + args.Word(0), args.Word(1),
               std::to_string(actual));
    };
    expect["dialog"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        args.Require(1);
        const std::string& key = args.Word(0);
        std::string shown;
        // The first caption or body whose key matches ends the check with success. Other keys met
        // on the way are gathered for the failure message, as in "a, b"; labels with no key or an
        // empty one are left out. The inner list holds pointers so that the labels aren't copied.
        for (game::ConfirmDialogController* dialog : OpenDialogs(r.runtime().scene())) {
            for (const auto* label : {&dialog->caption, &dialog->body}) {
                const Json k = KeyOf(*label);
                if (k.is_string() && !k.get<std::string>().empty()) {
                    if (k.get<std::string>() == key) {
                        return;
                    }
                    shown += (shown.empty() ? "" : ", ") + k.get<std::string>();
                }
            }
        }
        ScenarioRunner::Fail("no open dialog shows " + key +
                             (shown.empty() ? " (no dialog open)" : " (shown: " + shown + ")"));
    };

    // expect count KIND N: the objects a manager holds (pieces, stations, stones, rivers,
    // portals, trains) or the palette buttons shown (palette).
    expect["count"] = [&hooks](ScenarioRunner&, const ScenarioArgs& args) {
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
        // The cast keeps the comparison signed: against a size_t, an expected -1 would be
        // converted to a huge number.
        Expect(static_cast<int>(actual) == args.Integer(1), "count " + kind, args.Word(1),
               std::to_string(actual));
    };
    // expect file PATH [TEXT]: a file of the data folder exists (and holds TEXT).
    expect["file"] = [&hooks](ScenarioRunner&, const ScenarioArgs& args) {
        // Allows up to 64 words because TEXT may hold spaces: the words after PATH are joined and
        // searched for as one string. With PATH alone, a readable file is enough.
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
    };
    // expect no-file PATH: the data folder has no such file.
    expect["no-file"] = [&hooks](ScenarioRunner&, const ScenarioArgs& args) {
        args.Require(1);
        game::GameScene& scene = SceneOf(hooks);
        const engine::TextFile file = scene.container().Resolve<engine::FileStorage>().ReadText(
            scene.dataFolder() / args.Word(0), 0);
        // Only the Missing problem passes. A file that was read, or that couldn't be read for
        // another reason, still counts as being there. The content plays no part, hence the 0 as
        // the last argument above.
        Expect(file.problem == engine::TextFile::Problem::Missing, "no-file " + args.Word(0),
               "no such file", "a file");
    };
    // expect map-matches-board: every cell holds exactly what the objects on it say.
    expect["map-matches-board"] = [&hooks](ScenarioRunner&, const ScenarioArgs& args) {
        args.Require(0);
        // An empty text means that map and board agree; otherwise the text is shown as the actual
        // value in the failure message.
        const std::string fault = game::EditorBoard::MapFault(SceneOf(hooks).container());
        Expect(fault.empty(), "map-matches-board", "the map the board shows", fault);
    };

    expect["dialogs"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        args.Require(1);
        const auto actual = static_cast<int>(OpenDialogs(r.runtime().scene()).size());
        Expect(actual == args.Integer(0), "dialogs", args.Word(0), std::to_string(actual));
    };

    // Whether an interface object lies wholly inside the screen.
    expect["onscreen"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        args.Require(2);
        const engine::Rect rect = WidgetNamed(r, args.Word(0)).ScreenRect();
        const engine::Vec2 screen = r.runtime().screenSize();
        // Allows half a pixel on each side, so rounding in the layout doesn't fail the check. On a
        // screen 800 px wide, a rect from -0.4 to 800.4 passes and one that ends at 800.6 does
        // not.
        const bool inside = rect.x >= -0.5f && rect.y >= -0.5f &&
                            rect.x + rect.w <= screen.x + 0.5f &&
                            rect.y + rect.h <= screen.y + 0.5f;
        // The script's word is compared with "yes" or "no" directly and not through ParseBool, so
        // "true" doesn't match here. The inside expectation works the same way.
        const std::string actual = inside ? "yes" : "no";
        Expect(actual == args.Word(1), "onscreen " + args.Word(0), args.Word(1), actual);
    };

    // Whether an interface object lies wholly inside another's rect (a button in its panel).
    expect["inside"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        args.Require(3);
        const engine::Rect rect = WidgetNamed(r, args.Word(0)).ScreenRect();
        const engine::Rect outer = WidgetNamed(r, args.Word(1)).ScreenRect();
        // The same half pixel of slack, measured from the other widget: with an outer rect from
        // 100 to 300, edges from 99.5 to 300.5 pass. Only screen rects are compared, so the two
        // need not be parent and child.
        const bool inside = rect.x >= outer.x - 0.5f && rect.y >= outer.y - 0.5f &&
                            rect.x + rect.w <= outer.x + outer.w + 0.5f &&
                            rect.y + rect.h <= outer.y + outer.h + 0.5f;
        const std::string actual = inside ? "yes" : "no";
        Expect(actual == args.Word(2), "inside " + args.Word(0) + " " + args.Word(1), args.Word(2),
               actual);
    };

    // expect scrollbar NAME MIN MAX: the bar's value lies between the two.
    expect["scrollbar"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        args.Require(3);
        engine::GameObject* object = r.runtime().scene().Find(args.Word(0));
        const engine::Scrollbar* bar =
            object != nullptr ? object->GetComponent<engine::Scrollbar>() : nullptr;
        if (bar == nullptr) {
            throw engine::InvalidOperation("no scrollbar named " + args.Word(0));
        }
        const float low = std::stof(args.Word(1));
        const float high = std::stof(args.Word(2));
        // Both ends count as inside, so giving the same number twice asks for that exact value.
        Expect(bar->value() >= low && bar->value() <= high, "scrollbar " + args.Word(0),
               args.Word(1) + " to " + args.Word(2), std::to_string(bar->value()));
    };

    // Runs at each dump and looks everything up then, so it shows the present scene. Without a
    // scene the fields are simply left out, and the dump itself doesn't fail.
    runner.AddDumpField([&hooks](ScenarioRunner& r, Json& out) {
        game::GameScene* scene = hooks.scene();
        if (scene == nullptr) {
            return;
        }
        engine::Container& c = scene->container();
        game::GameController& controller = scene->gameController();
        out["state"] = game::ToString(controller.State());
        // Both arms are wrapped in Json because the conditional operator needs one common type. No
        // level gives null, not the "none" of the level expectation.
        out["level"] =
            controller.CurrentLevel() ? Json(controller.CurrentLevel()->GetPath()) : Json(nullptr);
        out["balance"] = c.Resolve<game::MoneyService>().Balance();

        Json map = Json::array();
        const auto& board = c.Resolve<game::GameMapService>();
        // The top row goes first, so the array reads like the board on the screen. Cell (x, y) is
        // found at map[Hight - 1 - y][x]: with a Hight of 12, cell (3, 0) is map[11][3].
        for (int y = game::GameMapService::Hight - 1; y >= 0; --y) {
            Json row = Json::array();
            for (int x = 0; x < game::GameMapService::Wight; ++x) {
                row.push_back(game::MapBusyWeightExtension::ToString(board.GetWeight(x, y)));
            }
            map.push_back(row);
        }
        out["map"] = map;

        Json pieces = Json::array();
        for (const game::TubeController* tube : c.Resolve<game::TubeManager>().Objects()) {
            pieces.push_back(PieceJson(*tube));
        }
        out["pieces"] = pieces;
        Json stations = Json::array();
        for (const game::StationController* station : c.Resolve<game::StationManager>().Objects()) {
            Json entry = PieceJson(station->Tube());
            // PieceJson filled in the name of the station's piece; the station object's own name
            // replaces it, and the field keeps its place.
            entry["name"] = station->gameObject().name();
            stations.push_back(entry);
        }
        out["stations"] = stations;
        Json portals = Json::array();
        for (const game::PortalController* portal : c.Resolve<game::PortalManager>().Objects()) {
            const engine::Vec3 p = portal->transform().position();
            // Rounded to the nearest whole cell: 2.9999 gives 3, where a plain cast to int would
            // give 2.
            portals.push_back(Json{{"name", portal->gameObject().name()},
                                   {"cell", {std::lround(p.x), std::lround(p.y)}},
                                   {"rotate", portal->Rotate()}});
        }
        out["portals"] = portals;
        Json trains = Json::array();
        for (const game::TrainController* train : c.Resolve<game::TrainManager>().Objects()) {
            const engine::Vec3 p = train->transform().position();
            // The position is written unrounded, unlike a portal's cell, as a train can be between
            // two cells.
            trains.push_back(
                Json{{"type", game::TrainTypeExtension::ToString(train->GetTrainType())},
                     {"position", {p.x, p.y}},
                     {"currentPath", train->CurrentPath()}});
        }
        out["trains"] = trains;
        Json inventory = Json::array();
        for (const auto& [type, count] : c.Resolve<game::InventoryManager>().Inventory()) {
            inventory.push_back(
                Json{{"type", game::TubeTypeExtension::ToString(type)}, {"count", count}});
        }
        out["inventory"] = inventory;
        Json menus = Json::array();
        for (game::MenuBase* menu : c.Resolve<game::MenuManager>().Menus()) {
            // activeSelf is the menu's own switch and ignores its parents, while ObjectAt asks
            // activeInHierarchy. A menu can therefore be active here and still not count as shown.
            menus.push_back(Json{{"name", menu->gameObject().name()},
                                 {"active", menu->gameObject().activeSelf()}});
        }
        out["menus"] = menus;
        Json dialogs = Json::array();
        for (game::ConfirmDialogController* dialog : OpenDialogs(r.runtime().scene())) {
            dialogs.push_back(
                Json{{"caption", KeyOf(dialog->caption)}, {"body", KeyOf(dialog->body)}});
        }
        out["dialogs"] = dialogs;
    });
}

}  // namespace

void AddGameVerbs(ScenarioRunner& runner, TracklayHooks& hooks) {
    AddVerbsTo(runner, hooks);
    AddTutorialVerbs(runner, hooks);
    AddAidVerbs(runner, hooks);
}

}  // namespace app
