// Scenario verbs for the tutorial: follow the finger as a player would, and look at the
// finger, the caption and the runner's step.
#include <cmath>
#include <optional>
#include <string>

#include "app/verbs/level_solver.hpp"
#include "app/verbs/lookups.hpp"
#include "engine/camera/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"
#include "game/main/game_controller.hpp"
#include "game/map/cell_rule.hpp"
#include "game/menu/menus/game_menu.hpp"
#include "game/tutorial/tutorial_controller.hpp"
#include "platform/headless/headless_platform.hpp"

namespace app {
namespace {

// Frames after a tap or a drag, so the piece's deferred route check has run.
constexpr int kSettleFrames = 2;
// How close the finger must stand to its point, in screen pixels.
constexpr float kFingerTolerancePx = 1.0f;

// The runner on the screen shown: the play screen's, or the title screen's way in.
game::TutorialController* RunnerOf(TracklayHooks& hooks) {
    game::GameMenu* menu = SceneOf(hooks).gameController().GetGameMenu();
    if (game::TutorialController* runner = menu != nullptr ? menu->Tutorial() : nullptr;
        runner != nullptr && runner->gameObject().activeInHierarchy()) {
        return runner;
    }
    game::TutorialController* shown = nullptr;
    SceneOf(hooks).container().Resolve<engine::Runtime>().scene().ForEachActive(
        [&](engine::GameObject& o) {
            if (auto* runner = o.GetComponent<game::TutorialController>();
                runner != nullptr && shown == nullptr && !runner->destroyed()) {
                shown = runner;
            }
        });
    return shown;
}

const game::TutorialCurrentStepInfo& ShownStep(TracklayHooks& hooks) {
    game::TutorialController* runner = RunnerOf(hooks);
    if (runner == nullptr) {
        ScenarioRunner::Fail("no tutorial runs");
    }
    const game::TutorialCurrentStepInfo* step = runner->CurrentStep();
    if (step == nullptr) {
        ScenarioRunner::Fail("the tutorial shows no step");
    }
    return *step;
}

// The board cell under a screen point.
game::Vector2Int CellAt(ScenarioRunner& r, engine::Vec3 screen) {
    const engine::Vec3 world = CameraOf(r).ScreenToWorldPoint(screen.xy());
    return game::GetVector2(world);
}

// The inventory button under a screen point, or empty.
std::string InventoryButtonAt(ScenarioRunner& r, engine::Vec3 screen) {
    for (engine::Widget* widget : r.runtime().ui().HitTest(screen.xy())) {
        for (engine::GameObject* o = &widget->gameObject(); o != nullptr; o = o->parent()) {
            if (o->name().starts_with("Inv_")) {
                return o->name();
            }
        }
    }
    return {};
}

// The leftmost inventory button shown.
std::string FirstInventoryButton(ScenarioRunner& r) {
    std::string best;
    float bestX = 0.0f;
    r.runtime().ui().Layout();
    r.runtime().scene().ForEachActive([&](engine::GameObject& o) {
        if (!o.name().starts_with("Inv_")) {
            return;
        }
        const float x = o.transform().position().x;
        if (best.empty() || x < bestX) {
            best = o.name();
            bestX = x;
        }
    });
    if (best.empty()) {
        ScenarioRunner::Fail("no inventory button to take a piece from");
    }
    return best;
}

void Tap(ScenarioRunner& r, engine::Vec3 at) {
    r.platform().PressAt(at.xy());
    r.Frame();
    r.platform().Release();
    r.Frame();
    r.Frames(kSettleFrames);
}

void Drag(ScenarioRunner& r, engine::Vec3 from, engine::Vec3 to) {
    constexpr int kSteps = 8;
    r.platform().PressAt(from.xy());
    r.Frame();
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        r.platform().MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        r.Frame();
    }
    r.platform().Release();
    r.Frame();
    r.Frames(kSettleFrames);
}

void PutPiece(ScenarioRunner& r, TracklayHooks& hooks, const std::string& button,
              engine::Vec3 target) {
    const game::Vector2Int cell = CellAt(r, target);
    if (PullOutAndDrop(r, hooks, button, cell) == nullptr) {
        ScenarioRunner::Fail("the piece from " + button + " went back to the inventory");
    }
}

// Does what the finger shows: a drag out of an inventory button lays a piece where the
// stroke ends (the player watches the piece, not the pointer); any other drag is a drag; a
// tap is a tap; a finger resting on a cell asks for a piece there, taken from the first
// inventory button.
void Follow(ScenarioRunner& r, TracklayHooks& hooks) {
    const game::TutorialCurrentStepInfo& step = ShownStep(hooks);
    const engine::Vec3 first = step.FirstPosition();
    const engine::Vec3 second = step.SecondPosition();
    switch (step.ActionType()) {
        case game::TutorialActionType::MOVE:
            if (const std::string button = InventoryButtonAt(r, first); !button.empty()) {
                PutPiece(r, hooks, button, second);
            } else {
                Drag(r, first, second);
            }
            return;
        case game::TutorialActionType::CLICK:
            Tap(r, first);
            return;
        case game::TutorialActionType::NONE:
            PutPiece(r, hooks, FirstInventoryButton(r), first);
            return;
    }
}

// Whether a screen point lies on the object of that name: inside an interface element's
// rect, or within half a cell of a board object's position.
bool PointsAt(ScenarioRunner& r, const std::string& name, engine::Vec3 at) {
    engine::GameObject* object =
        game::TutorialCurrentStepInfo::FindTarget(r.runtime().scene(), name);
    if (object == nullptr) {
        return false;
    }
    if (const engine::Widget* widget = engine::Widget::LayoutOf(*object)) {
        return widget->ScreenRect().Contains(at.xy());
    }
    const engine::Vec3 world = CameraOf(r).ScreenToWorldPoint(at.xy());
    const engine::Vec3 p = object->transform().position();
    return std::abs(world.x - p.x) <= 0.5f && std::abs(world.y - p.y) <= 0.5f;
}

std::string PointText(engine::Vec3 p) {
    return "(" + std::to_string(std::lround(p.x)) + ", " + std::to_string(std::lround(p.y)) + ")";
}

// The step the runner shows, once its change is over (a tenth of a second); nullptr when
// none comes.
const game::TutorialCurrentStepInfo* AwaitStep(ScenarioRunner& r, TracklayHooks& hooks) {
    constexpr int kMaxFrames = 60;
    for (int i = 0; i < kMaxFrames; ++i) {
        game::TutorialController* runner = RunnerOf(hooks);
        if (runner == nullptr) {
            return nullptr;
        }
        if (const game::TutorialCurrentStepInfo* step = runner->CurrentStep()) {
            return step;
        }
        if (SceneOf(hooks).gameController().State() != game::GameStates::LevelStart) {
            return nullptr;
        }
        r.Frame();
    }
    return nullptr;
}

// Follows the finger, step after step, until the route is joined and the train drives.
// Fails when the tutorial ends or stalls before that.
void Play(ScenarioRunner& r, TracklayHooks& hooks) {
    constexpr int kMaxActionsPerStep = 6;
    constexpr int kMaxActions = 40;
    // The step shown already may have moved its finger on; each later one is checked as it
    // begins.
    if (SceneOf(hooks).gameController().State() == game::GameStates::WaitingToStart) {
        ScenarioRunner::Fail("no level is started: there is no tutorial to play");
    }
    int lastStep = -1;
    if (const game::TutorialController* runner = RunnerOf(hooks)) {
        if (const game::TutorialCurrentStepInfo* shown = runner->CurrentStep()) {
            lastStep = shown->CurrentStepIndex();
        }
    }
    int onStep = 0;
    for (int actions = 0;; ++actions) {
        if (SceneOf(hooks).gameController().State() != game::GameStates::LevelStart) {
            return;
        }
        const game::TutorialCurrentStepInfo* step = AwaitStep(r, hooks);
        if (SceneOf(hooks).gameController().State() != game::GameStates::LevelStart) {
            return;
        }
        if (step == nullptr) {
            ScenarioRunner::Fail("the tutorial shows no step and the level is not solved");
        }
        if (step->CurrentStepIndex() != lastStep) {
            lastStep = step->CurrentStepIndex();
            onStep = 0;
            // A new step shows the finger on its first target.
            r.RunLine("expect finger at-target");
        }
        if (++onStep > kMaxActionsPerStep || actions >= kMaxActions) {
            ScenarioRunner::Fail("the tutorial stays on step " + std::to_string(lastStep) +
                                 " however the finger is followed");
        }
        Follow(r, hooks);
    }
}

// tutorial follow | play
void TutorialVerb(ScenarioRunner& r, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(1);
    if (args.Word(0) == "follow") {
        Follow(r, hooks);
    } else if (args.Word(0) == "play") {
        Play(r, hooks);
    } else {
        throw platform::ScenarioSyntaxError("tutorial takes: follow or play");
    }
}

// expect tutorial step N | ended | none
void ExpectTutorial(ScenarioRunner&, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(1, 2);
    const game::TutorialController* runner = RunnerOf(hooks);
    const game::TutorialCurrentStepInfo* cursor = runner ? runner->Cursor() : nullptr;
    const game::TutorialCurrentStepInfo* shown = runner ? runner->CurrentStep() : nullptr;
    std::string actual = "none";
    if (runner != nullptr) {
        actual = shown != nullptr ? "step " + std::to_string(shown->CurrentStepIndex())
                 : cursor != nullptr &&
                         cursor->CurrentStepIndex() >= static_cast<int>(cursor->StepCount())
                     ? "ended"
                     : "changing";
    }
    const std::string expected = args.TextFrom(0);
    if (actual != expected) {
        ScenarioRunner::Fail("tutorial: expected " + expected + ", got " + actual);
    }
}

// expect finger gone | at-target | at-second | from-cell X Y (the stroke begins on that
// board cell: a piece laid there that the step moves)
void ExpectFinger(ScenarioRunner& r, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(1, 3);
    const std::string& what = args.Word(0);
    game::TutorialController* runner = RunnerOf(hooks);
    engine::GameObject* finger = runner != nullptr ? runner->Finger() : nullptr;
    if (what == "from-cell") {
        args.Require(3);
        if (finger == nullptr) {
            ScenarioRunner::Fail("finger: expected from a cell, none shown");
        }
        const engine::Vec2 cell = CameraOf(r).WorldToScreenPoint(
            {static_cast<float>(args.Integer(1)), static_cast<float>(args.Integer(2)), 0.0f});
        const engine::Vec3 from = runner->StrokeFrom();
        if (std::abs(from.x - cell.x) > kFingerTolerancePx ||
            std::abs(from.y - cell.y) > kFingerTolerancePx) {
            ScenarioRunner::Fail("finger: expected its stroke from " +
                                 PointText({cell.x, cell.y, 0.0f}) + ", from " + PointText(from));
        }
        return;
    }
    args.Require(1);
    if (what == "gone") {
        if (finger != nullptr) {
            ScenarioRunner::Fail("finger: expected gone, shown at " +
                                 PointText(finger->transform().position()));
        }
        return;
    }
    if (what != "at-target" && what != "at-second") {
        throw platform::ScenarioSyntaxError(
            "finger takes: gone, at-target, at-second or from-cell X Y");
    }
    if (finger == nullptr) {
        ScenarioRunner::Fail("finger: expected " + what + ", none shown");
    }
    const game::TutorialCurrentStepInfo& step = ShownStep(hooks);
    const engine::Vec3 wanted = what == "at-target" ? step.FirstPosition() : step.SecondPosition();
    const engine::Vec3 at = finger->transform().position();
    if (std::abs(at.x - wanted.x) > kFingerTolerancePx ||
        std::abs(at.y - wanted.y) > kFingerTolerancePx) {
        ScenarioRunner::Fail("finger: expected at " + PointText(wanted) + ", at " + PointText(at));
    }
    // The fingertip stands on what the script names: the object, or the cell.
    const game::TutorialStepDto* dto = step.CurrentStepDto();
    if (dto == nullptr) {
        ScenarioRunner::Fail("finger: the tutorial has no current step");
    }
    const game::TutorialCursorPoint& point = what == "at-target" ? dto->first : dto->second;
    if (point.objectName) {
        const std::string& name = *point.objectName;
        if (!PointsAt(r, name, at)) {
            ScenarioRunner::Fail("finger: " + PointText(at) + " is not on " + name);
        }
        return;
    }
    const engine::Vec3 world = CameraOf(r).ScreenToWorldPoint(at.xy());
    if (std::abs(world.x - point.movePosition.x) > 0.5f ||
        std::abs(world.y - point.movePosition.y) > 0.5f) {
        ScenarioRunner::Fail("finger: " + PointText(at) + " is off the script's position");
    }
}

// expect caption KEY | none: the caption shown above the board, by its key, and that its label
// shows the key's text (not the key itself).
void ExpectCaption(ScenarioRunner& r, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(1);
    const game::TutorialController* runner = RunnerOf(hooks);
    const std::optional<std::string> shown = runner != nullptr ? runner->Caption() : std::nullopt;
    const std::string expected = args.Word(0);
    if (expected == "none") {
        if (shown) {
            ScenarioRunner::Fail("caption: expected none, shown " + *shown);
        }
        return;
    }
    if (!shown || *shown != expected) {
        ScenarioRunner::Fail("caption: expected " + expected + ", " +
                             (shown ? "shown " + *shown : std::string("none shown")));
    }
    r.runtime().ui().Layout();
    engine::GameObject* caption = r.runtime().scene().Find("Caption");
    const engine::Text* text =
        caption != nullptr ? caption->GetComponentInChildren<engine::Text>() : nullptr;
    if (text == nullptr || text->text.empty() || text->text.front() == '$') {
        ScenarioRunner::Fail("caption: the label shows " +
                             (text != nullptr ? "\"" + text->text + "\"" : "nothing"));
    }
}

void Dump(ScenarioRunner&, TracklayHooks& hooks, Json& out) {
    if (hooks.scene() == nullptr) {
        return;
    }
    const game::TutorialController* runner = RunnerOf(hooks);
    if (runner == nullptr) {
        out["tutorial"] = nullptr;
        return;
    }
    Json tutorial = Json::object();
    tutorial["script"] = runner->Source();
    const game::TutorialCurrentStepInfo* step = runner->CurrentStep();
    tutorial["step"] = step != nullptr ? Json(step->CurrentStepIndex()) : Json(nullptr);
    const std::optional<std::string> caption = runner->Caption();
    tutorial["caption"] = caption ? Json(*caption) : Json(nullptr);
    if (const engine::GameObject* finger = runner->Finger()) {
        const engine::Vec3 p = finger->transform().position();
        tutorial["finger"] = {p.x, p.y};
    } else {
        tutorial["finger"] = nullptr;
    }
    out["tutorial"] = tutorial;
}

constexpr GameVerb kVerbs[] = {
    {"tutorial", TutorialVerb},
};

constexpr GameVerb kExpectations[] = {
    {"tutorial", ExpectTutorial},
    {"finger", ExpectFinger},
    {"caption", ExpectCaption},
};

}  // namespace

VerbTable TutorialVerbs() {
    return {kVerbs, kExpectations, Dump};
}

}  // namespace app
