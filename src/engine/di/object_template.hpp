#pragma once

#include <functional>

namespace engine {

class GameObject;
class Scene;

// Builds an object tree under parent (nullptr: a root) and returns its root. Run it
// through Container::Instantiate so the new components are injected before their hooks.
using ObjectTemplate = std::function<GameObject&(Scene& scene, GameObject* parent)>;

}  // namespace engine
