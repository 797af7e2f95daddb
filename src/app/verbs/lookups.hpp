#pragma once

// Lookups the game's scenario verbs share: the scene and its services, interface objects by
// name or path, the camera, and how an expectation fails.
#include <string>
#include <vector>

#include "app/tracklay_hooks.hpp"
#include "app/verbs/verb_table.hpp"
#include "engine/core/math.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "game/installers/game_scene.hpp"
#include "game/rules/vector_int.hpp"
#include "platform/headless/scenario_runner.hpp"

namespace engine {
class Camera;
class Scene;
class Widget;
}  // namespace engine

namespace game {
class ConfirmDialogController;
}

namespace app {

using platform::ScenarioArgs;
using platform::ScenarioRunner;
using Json = nlohmann::ordered_json;

// The game scene; fails the script when there is none.
game::GameScene& SceneOf(TracklayHooks& hooks);

template <class T>
T& Service(TracklayHooks& hooks) {
    return SceneOf(hooks).container().Resolve<T>();
}

engine::Camera& CameraOf(ScenarioRunner& r);

// The active interface object of that name, laid out.
engine::Widget& WidgetNamed(ScenarioRunner& r, const std::string& name);

// An active object by name, or by a path of names from one ("sounds/Label"); nullptr if none
// (an object on the path that is not active counts as none).
engine::GameObject* ObjectAt(ScenarioRunner& r, const std::string& path);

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

engine::Vec2 Centre(const engine::Rect& rect);

// "3,4", as the board expectations write a cell.
std::string CellText(game::Vector2Int cell);
// "3 4", "3,4" or "(3, 4)" as written after a sub-verb, as CellText writes it.
std::string NormaliseCell(std::string text);

bool ParseBool(const std::string& word);

// Fails the script with "what: expected E, got A" unless holds.
void Expect(bool holds, const std::string& what, const std::string& expected,
            const std::string& actual);

std::vector<game::ConfirmDialogController*> OpenDialogs(engine::Scene& scene);

// A swipe out of a button, as a finger pulls a piece out: up out of the inventory row, or
// sideways toward the board out of the column of a wide screen; the pointer stays held. A
// button scrolled out of its row is brought into view first.
void SwipeOut(ScenarioRunner& r, engine::Widget& widget);

}  // namespace app
