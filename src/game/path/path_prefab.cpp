/*
 * Gives back a recipe, not an object: each run of the lambda creates a new carrier under the given
 * parent, with a PathCreator still without points.
 */
#include "game/path/path_prefab.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/path/path_creator.hpp"

namespace game {

engine::ObjectTemplate MakePathPrefab() {
    return [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& carrier = scene.CreateObject("pathPrefab", parent);
        carrier.AddComponent<PathCreator>();
        return carrier;
    };
}

}  // namespace game
