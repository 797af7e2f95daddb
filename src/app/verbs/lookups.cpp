/*
 * Holds the steps that the verb tables share, from finding things to driving the pointer and
 * registering the verbs. The lookups for the scene, the camera and widgets fail the script when
 * there is nothing to return, so callers use the result without a check; ObjectAt returns nullptr
 * instead, for callers to whom absence is an answer. Positions depend on the layout, so it is
 * brought up to date before rects are read. AddVerbTable binds the hooks to each table's
 * functions, which gives them the signature the runner calls.
 */
#include "app/verbs/lookups.hpp"

#include "engine/camera/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"
#include "game/menu/dialog/confirm_dialog_controller.hpp"
#include "platform/headless/headless_platform.hpp"

namespace app {
namespace {

// Counted from the button's edge, not from its centre where the press lands, so the pointer
// travels this far plus half the button's size and ends outside the button whatever its size.
constexpr float kSwipeDistancePx = 60.0f;
constexpr int kSwipeSteps = 4;

}  // namespace

game::GameScene& SceneOf(TracklayHooks& hooks) {
    if (hooks.scene() == nullptr) {
        // Fail throws, so the dereference below is reached only with a scene present.
        ScenarioRunner::Fail("no game scene");
    }
    return *hooks.scene();
}

engine::Camera& CameraOf(ScenarioRunner& r) {
    engine::Camera* camera = r.runtime().mainCamera();
    if (camera == nullptr) {
        ScenarioRunner::Fail("no main camera");
    }
    return *camera;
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
    // Callers go on to read the widget's ScreenRect, which would be out of date if something had
    // moved or changed size since the last layout.
    r.runtime().ui().Layout();
    return *widget;
}

engine::GameObject* ObjectAt(ScenarioRunner& r, const std::string& path) {
    // For "sounds/Label" the slash is at 6, so "sounds" is looked up in the scene and then "Label"
    // among its children. Without a slash the position is npos, substr returns the whole path and
    // the loop does not run.
    std::size_t slash = path.find('/');
    engine::GameObject* object = r.runtime().scene().Find(path.substr(0, slash));
    while (object != nullptr && slash != std::string::npos) {
        const std::size_t start = slash + 1;
        slash = path.find('/', start);
        // On the last name slash is npos, so the length is far too large and substr cuts it off at
        // the end of the string.
        object = object->FindChild(path.substr(start, slash - start));
    }
    // Activity is tested once, on the object reached; being active in the hierarchy covers its
    // parents as well.
    return object != nullptr && object->activeInHierarchy() ? object : nullptr;
}

engine::Vec2 Centre(const engine::Rect& rect) {
    return {rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
}

std::string CellText(game::Vector2Int cell) {
    return std::to_string(cell.x) + "," + std::to_string(cell.y);
}

std::string NormaliseCell(std::string text) {
    std::string out;
    for (const char c : text) {
        // Brackets are dropped, and a space turns into a comma only between two parts: "3 4"
        // becomes "3,4", while in "(3, 4)" the space follows a comma and vanishes.
        if (c == '(' || c == ')' || c == ' ') {
            if (c == ' ' && !out.empty() && out.back() != ',') {
                out += ',';
            }
            continue;
        }
        // Takes care of a space before the comma: in "3 ,4" the space has already put a comma
        // down, so the written one is dropped.
        if (c == ',' && !out.empty() && out.back() == ',') {
            continue;
        }
        out += c;
    }
    return out;
}

bool ParseBool(const std::string& word) {
    if (word == "true" || word == "1" || word == "yes") {
        return true;
    }
    if (word == "false" || word == "0" || word == "no") {
        return false;
    }
    // A word that is neither is a mistake in the script itself, so it is raised as a syntax error
    // and not as a failed expectation.
    throw platform::ScenarioSyntaxError("expected true or false, got \"" + word + "\"");
}

void Expect(bool holds, const std::string& what, const std::string& expected,
            const std::string& actual) {
    if (!holds) {
        ScenarioRunner::Fail(what + ": expected " + expected + ", got " + actual);
    }
}

// A dialog counts as open when the object that carries its controller is active; there is no
// separate flag to consult.
std::vector<game::ConfirmDialogController*> OpenDialogs(engine::Scene& scene) {
    std::vector<game::ConfirmDialogController*> dialogs;
    scene.ForEachActive([&](engine::GameObject& object) {
        if (auto* dialog = object.GetComponent<game::ConfirmDialogController>()) {
            dialogs.push_back(dialog);
        }
    });
    return dialogs;
}

void SwipeOut(ScenarioRunner& r, engine::Widget& widget) {
    if (auto* row = widget.gameObject().GetComponentInParent<engine::ScrollRect>()) {
        const engine::Rect view = row->ScreenRect();
        // Scrolls through the row in twentieths until the button lies fully in view: i = 0 goes to
        // the start, i = 5 to 0.25, i = 20 to the end. The test comes before the move, so a button
        // already in view leaves the row where it was.
        for (int i = 0; i <= 20; ++i) {
            const engine::Rect rect = widget.ScreenRect();
            const bool inside = row->vertical
                                    ? rect.y >= view.y && rect.y + rect.h <= view.y + view.h
                                    : rect.x >= view.x && rect.x + rect.w <= view.x + view.w;
            if (inside) {
                break;
            }
            row->SetNormalizedPosition(static_cast<float>(i) / 20.0f);
            // Without a new layout, the next round would measure the button where it stood before
            // the scroll.
            r.runtime().ui().Layout();
        }
    }
    // Up out of the row, or, from the column of a wide screen, sideways toward the board.
    const engine::Rect rect = widget.ScreenRect();
    const engine::Vec2 start = Centre(rect);
    const engine::Vec2 end = widget.Landscape()
                                 ? engine::Vec2{rect.x - kSwipeDistancePx, start.y}
                                 : engine::Vec2{start.x, rect.y + rect.h + kSwipeDistancePx};
    r.platform().PressAt(start);
    r.Frame();
    for (int i = 1; i <= kSwipeSteps; ++i) {
        // The cast keeps this from being an integer division, which would give 0 for the first
        // three steps; t runs 0.25, 0.5, 0.75, 1. Each step gets its own frame, so the game sees a
        // drag and not a single jump.
        const float t = static_cast<float>(i) / kSwipeSteps;
        r.platform().MoveTo({start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t});
        r.Frame();
    }
}

void AddVerbTable(ScenarioRunner& runner, TracklayHooks& hooks, const VerbTable& table) {
    for (const GameVerb& verb : table.verbs) {
        // The stored function copies the verb's function pointer but keeps a reference to the
        // hooks, so the hooks must outlive the runner's use of its verbs. A name registered again
        // replaces the earlier entry.
        runner.verbs()[verb.name] = [&hooks, run = verb.run](ScenarioRunner& r,
                                                             const ScenarioArgs& args) {
            run(r, hooks, args);
        };
    }
    for (const GameVerb& verb : table.expectations) {
        runner.expectations()[verb.name] = [&hooks, run = verb.run](ScenarioRunner& r,
                                                                    const ScenarioArgs& args) {
            run(r, hooks, args);
        };
    }
    // A table may come without a dump. Those present are added in the order the tables are
    // registered, which sets the order of the dump's fields.
    if (table.dump != nullptr) {
        runner.AddDumpField(
            [&hooks, dump = table.dump](ScenarioRunner& r, Json& out) { dump(r, hooks, out); });
    }
}

}  // namespace app
