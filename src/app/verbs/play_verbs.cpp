// Scenario verbs for playing levels: start one, set preferences, reload, lay the stored
// solution, and look at the game's state, level, balance and preferences.
#include <string>

#include "app/verbs/level_solver.hpp"
#include "app/verbs/lookups.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/level/level_path.hpp"
#include "game/main/game_controller.hpp"
#include "game/money/money_service.hpp"
#include "game/train/train_manager.hpp"

namespace app {
namespace {

void Start(ScenarioRunner& r, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(1);
    const auto level = game::LevelPath::Parse(args.Word(0));
    // The path is parsed before the scene is looked up, so a badly written one is reported as a
    // syntax error even when there is no game scene.
    if (!level) {
        throw platform::ScenarioSyntaxError("expected PACKAGE/N, got \"" + args.Word(0) + "\"");
    }
    game::GameController& controller = SceneOf(hooks).gameController();
    engine::Scene::Guard("start", [&] { controller.StartGame(*level); });
    // Gives the started level one frame, so the next script line does not meet it before it has
    // run at all.
    r.Frame();
}

// Writes to the store directly, without asking for a game scene and without running a frame, so it
// also works before a scene exists.
void SetPref(ScenarioRunner&, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(2);
    hooks.prefs().SetInt(args.Word(0), static_cast<std::int32_t>(args.Integer(1)));
}

void Reload(ScenarioRunner& r, TracklayHooks&, const ScenarioArgs& args) {
    args.Require(0);
    // This only asks for the reload; the frame after it gives the runtime its turn to act on the
    // request.
    r.runtime().RequestReload();
    r.Frame();
}

void Solve(ScenarioRunner& r, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(0);
    // Returns as soon as the game leaves LevelStart or the entries run out, so it does not wait
    // for the train to arrive; a script that needs the end of the drive has to run the frames
    // itself.
    SolveCurrentLevel(r, hooks);
}

void ExpectState(ScenarioRunner&, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(1);
    const std::string actual = game::ToString(SceneOf(hooks).gameController().State());
    Expect(actual == args.Word(0), "state", args.Word(0), actual);
}

void ExpectLevel(ScenarioRunner&, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(1);
    const auto& level = SceneOf(hooks).gameController().CurrentLevel();
    // With no level started the text is "none", so a script can check for that with "expect level
    // none".
    const std::string actual = level ? level->GetPath() : "none";
    Expect(actual == args.Word(0), "level", args.Word(0), actual);
}

void ExpectBalance(ScenarioRunner&, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(1);
    const int actual = Service<game::MoneyService>(hooks).Balance();
    Expect(actual == args.Integer(0), "balance", args.Word(0), std::to_string(actual));
}

void ExpectPref(ScenarioRunner&, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(2);
    // GetInt returns a number for a missing key too, so the key's presence is asked for
    // separately; otherwise a key never stored could pass for one that holds that number.
    const bool has = hooks.prefs().HasKey(args.Word(0));
    const int actual = hooks.prefs().GetInt(args.Word(0));
    Expect(has && actual == args.Integer(1), "pref " + args.Word(0), args.Word(1),
           has ? std::to_string(actual) : "no such key");
}

void ExpectNoPref(ScenarioRunner&, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(1);
    // The stored value serves only the failure message, to show what was found under a key that
    // should not be there.
    Expect(!hooks.prefs().HasKey(args.Word(0)), "pref " + args.Word(0), "no such key",
           std::to_string(hooks.prefs().GetInt(args.Word(0))));
}

void ExpectTrains(ScenarioRunner&, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(1);
    const int actual = static_cast<int>(Service<game::TrainManager>(hooks).Objects().size());
    Expect(actual == args.Integer(0), "trains", args.Word(0), std::to_string(actual));
}

// Leaves its fields out when there is no game scene, so that a dump can be taken at any time,
// whereas the expectations above that go through SceneOf fail the script.
void Dump(ScenarioRunner&, TracklayHooks& hooks, Json& out) {
    game::GameScene* scene = hooks.scene();
    if (scene == nullptr) {
        return;
    }
    game::GameController& controller = scene->gameController();
    out["state"] = game::ToString(controller.State());
    // Both branches are wrapped in Json because the two sides of ?: need a common type, and a
    // string and nullptr have none that fits. No level shows as null here, not as the "none" of
    // ExpectLevel.
    out["level"] =
        controller.CurrentLevel() ? Json(controller.CurrentLevel()->GetPath()) : Json(nullptr);
    out["balance"] = scene->container().Resolve<game::MoneyService>().Balance();
}

// "pref" stands in this table and in the next without a clash, since verbs and expectations are
// registered separately: as a verb it stores a number, after "expect" it compares one.
constexpr GameVerb kVerbs[] = {
    {"start", Start},
    {"pref", SetPref},
    {"reload", Reload},
    {"solve", Solve},
};

constexpr GameVerb kExpectations[] = {
    {"state", ExpectState}, {"level", ExpectLevel},   {"balance", ExpectBalance},
    {"pref", ExpectPref},   {"nopref", ExpectNoPref}, {"trains", ExpectTrains},
};

}  // namespace

VerbTable PlayVerbs() {
    return {kVerbs, kExpectations, Dump};
}

}  // namespace app
