#pragma once

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace game {

// The board object whose collider the pointer is over, or null: nothing hit, no camera, or
// the pointer (of the first touch) is over an interface control.
engine::GameObject* PickUnderPointer(engine::Runtime& runtime);

}  // namespace game
