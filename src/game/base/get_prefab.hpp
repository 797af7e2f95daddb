#pragma once

#include "engine/di/object_template.hpp"
#include "game/rules/river_type.hpp"
#include "game/rules/station_type.hpp"
#include "game/rules/stone_type.hpp"
#include "game/rules/tube_type.hpp"
#include "game/settings/prefab_settings.hpp"

namespace game {

// The template each kind of entry is built from. A kind without one is an
// engine::ArgumentOutOfRange naming the parameter ("tuneType", "stationType", "homeType",
// "riverType"). The station, obstacle and river choosers log the kind first.
const engine::ObjectTemplate& GetPrefab(const PrefabSettings& prefabs, TubeType tuneType);
const engine::ObjectTemplate& GetPrefab(const PrefabSettings& prefabs, StationType stationType);
const engine::ObjectTemplate& GetPrefab(const PrefabSettings& prefabs, StoneType homeType);
const engine::ObjectTemplate& GetPrefab(const PrefabSettings& prefabs, RiverType riverType);

}  // namespace game
