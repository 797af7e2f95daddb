#pragma once

namespace engine {
class Container;
class Scene;
}  // namespace engine

namespace game {

// The scene the menus and dialogs are made in: the bound engine::Scene, or else the
// scene of the bound engine::Runtime.
engine::Scene& MenuScene(engine::Container& container);

}  // namespace game
