// Scenario verbs for the board: look at the occupancy map, a piece, the inventory's counts,
// and dump what stands on the board.
#include <cmath>
#include <string>

#include "app/verbs/lookups.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "game/inventory/inventory_manager.hpp"
#include "game/map/game_map_service.hpp"
#include "game/portal/portal_controller.hpp"
#include "game/portal/portal_manager.hpp"
#include "game/rules/map_busy_weight.hpp"
#include "game/train/train_controller.hpp"
#include "game/train/train_manager.hpp"
#include "game/tube/station_controller.hpp"
#include "game/tube/station_manager.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"

namespace app {
namespace {

// Shared by the pieces and the stations of the dump. Enum values are written as their ToString
// names, the same words that expect piece compares with for the state; the cell leaves out z.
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

// expect cell X Y WEIGHT: compares the name of the weight the occupancy map holds there.
void ExpectCell(ScenarioRunner&, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(3);
    const int x = args.Integer(0);
    const int y = args.Integer(1);
    // Tested before GetWeight is asked. A cell off the board is a mistake in the script, so it is
    // a syntax error and not a failed expectation.
    if (!game::GameMapService::IsOnBoard(x, y)) {
        throw platform::ScenarioSyntaxError("cell off the board");
    }
    const std::string actual = game::MapBusyWeightExtension::ToString(
        Service<game::GameMapService>(hooks).GetWeight(x, y));
    Expect(actual == args.Word(2), "cell " + args.Word(0) + " " + args.Word(1), args.Word(2),
           actual);
}

// expect piece NAME FIELD VALUE, where the value may take two words. The piece is looked up first,
// so a missing piece is reported before an unknown field.
void ExpectPiece(ScenarioRunner& r, TracklayHooks&, const ScenarioArgs& args) {
    args.Require(3, 4);
    const std::string& name = args.Word(0);
    engine::GameObject* object = r.runtime().scene().Find(name);
    game::TubeController* tube =
        object != nullptr ? object->GetComponent<game::TubeController>() : nullptr;
    // An object of that name without a TubeController counts as no piece too. The code below uses
    // tube unchecked, so it relies on Fail not returning.
    if (tube == nullptr) {
        ScenarioRunner::Fail("no piece \"" + name + "\"");
    }
    const std::string& field = args.Word(1);
    const std::string expected = args.TextFrom(2);
    std::string actual;
    // Each field decides for itself what equal means: state and cell compare text, the cell after
    // NormaliseCell, while rotate and water compare parsed values. The actual and expected texts
    // then serve the message.
    bool holds = false;
    if (field == "state") {
        actual = game::TubeStateExtension::ToString(tube->State());
        holds = actual == expected;
    } else if (field == "cell") {
        actual = CellText(tube->GetVector().xy());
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
}

// expect inventory KIND N: the count the inventory gives for that kind. An unknown kind is a
// syntax error, so a misspelled word cannot pass as a count of zero.
void ExpectInventory(ScenarioRunner&, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(2);
    const auto type = game::TubeTypeExtension::Parse(args.Word(0));
    if (!type) {
        throw platform::ScenarioSyntaxError("unknown piece kind \"" + args.Word(0) + "\"");
    }
    const int actual = Service<game::InventoryManager>(hooks).Count(*type);
    Expect(actual == args.Integer(1), "inventory " + args.Word(0), args.Word(1),
           std::to_string(actual));
}

// expect train K cell X Y: member K of the train (0 the engine, then the wagons in order)
// stands on that cell.
void ExpectTrain(ScenarioRunner&, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(4);
    if (args.Word(1) != "cell") {
        throw platform::ScenarioSyntaxError("train K cell X Y");
    }
    const auto& trains = Service<game::TrainManager>(hooks).Objects();
    const int k = args.Integer(0);
    // The sign is tested before the cast, since a negative int would turn into a huge size_t. With
    // 3 members, K may be 0 to 2.
    if (k < 0 || static_cast<std::size_t>(k) >= trains.size()) {
        ScenarioRunner::Fail("no train member " + args.Word(0) + " (" +
                             std::to_string(trains.size()) + " in the train)");
    }
    const std::string actual = CellText(trains[static_cast<std::size_t>(k)]->GetVector());
    // Compared as text: the words 3 and 4 become "3,4", so the numbers must be spelled the way
    // CellText writes them.
    const std::string expected = args.Word(2) + "," + args.Word(3);
    Expect(actual == expected, "train " + args.Word(0) + " cell", expected, actual);
}

// Adds the board's part to the dump. Between a teardown and the next build there is no scene, and
// then none of these keys is written.
void Dump(ScenarioRunner&, TracklayHooks& hooks, Json& out) {
    game::GameScene* scene = hooks.scene();
    if (scene == nullptr) {
        return;
    }
    engine::Container& c = scene->container();
    Json map = Json::array();
    const auto& board = c.Resolve<game::GameMapService>();
    // Rows go from the highest y down to 0, so the last row of the array is y = 0: cell (x, y)
    // stands at map[Hight - 1 - y][x].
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
        // A station is described by the tube it holds, but under its own object's name, which
        // replaces the tube's name in the entry.
        Json entry = PieceJson(station->Tube());
        entry["name"] = station->gameObject().name();
        stations.push_back(entry);
    }
    out["stations"] = stations;
    Json portals = Json::array();
    for (const game::PortalController* portal : c.Resolve<game::PortalManager>().Objects()) {
        const engine::Vec3 p = portal->transform().position();
        portals.push_back(Json{{"name", portal->gameObject().name()},
                               {"cell", {std::lround(p.x), std::lround(p.y)}},
                               {"rotate", portal->Rotate()}});
    }
    out["portals"] = portals;
    Json trains = Json::array();
    for (const game::TrainController* train : c.Resolve<game::TrainManager>().Objects()) {
        // The position stays unrounded, so a dump can show a train between two cells; expect train
        // compares the cell from GetVector instead.
        const engine::Vec3 p = train->transform().position();
        trains.push_back(Json{{"type", game::TrainTypeExtension::ToString(train->GetTrainType())},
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
}

// The word after expect picks the row; the handler's arguments count from the word after that, so
// in "expect cell 2 3 W" Word(0) is 2.
constexpr GameVerb kExpectations[] = {
    {"cell", ExpectCell},
    {"piece", ExpectPiece},
    {"inventory", ExpectInventory},
    {"train", ExpectTrain},
};

}  // namespace

// The first list is empty because the board has no verbs that act, only expectations and the dump.
VerbTable BoardVerbs() {
    return {{}, kExpectations, Dump};
}

}  // namespace app
