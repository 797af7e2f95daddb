/*
 * Gathers the object templates of the board pieces, obstacles, trains and paths in one plain
 * struct, so that code can pick one by type. TrainManager::GetPrefab, for one, hands out
 * TrainPrefab or VagonPrefab by reference, so the settings must outlive that reference.
 */
#pragma once

#include "engine/di/object_template.hpp"

namespace game {

// The object templates of the board objects and of the path carrier.
struct PrefabSettings {
    engine::ObjectTemplate Tube1Prefab;
    engine::ObjectTemplate Tube2Prefab;
    engine::ObjectTemplate Tube3Prefab;
    engine::ObjectTemplate Tube4Prefab;
    engine::ObjectTemplate TubeAngelPrefab;
    engine::ObjectTemplate Tube1BridgePrefab;
    engine::ObjectTemplate Tube2StationPrefab;
    engine::ObjectTemplate RockPrefab;
    engine::ObjectTemplate TreePrefab;
    engine::ObjectTemplate StonePrefab;
    engine::ObjectTemplate PortalPrefab;
    engine::ObjectTemplate PlanePrefab;
    engine::ObjectTemplate TrainPrefab;
    engine::ObjectTemplate VagonPrefab;
    engine::ObjectTemplate pathPrefab;
    engine::ObjectTemplate riverPrefab;
    engine::ObjectTemplate riverAngelPrefab;
};

}  // namespace game
