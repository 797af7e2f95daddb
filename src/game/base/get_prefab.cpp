/*
 * Maps the kind named in a level entry to the template stored for it in the prefab settings. There
 * is one overload per family of kinds, and the argument's enum type selects it. Each returns a
 * reference into the settings or ends in the shared throwing helper, so a caller gets a usable
 * template or an exception.
 */
#include "game/base/get_prefab.hpp"

#include <string>

#include "engine/core/errors.hpp"
#include "engine/log/log.hpp"

namespace game {
namespace {

// The attribute matters: the choosers end with this call and no return statement, so it must not
// come back to them.
[[noreturn]] void NoTemplate(const char* param, const std::string& value) {
    throw engine::ArgumentOutOfRange(param, "No template for " + value);
}

}  // namespace

// The result refers to a member of prefabs, so prefabs must outlive every use of it. Unlike the
// other overloads, this one writes nothing to the log.
const engine::ObjectTemplate& GetPrefab(const PrefabSettings& prefabs, TubeType tuneType) {
    switch (tuneType) {
        case TubeType::LINE1:
            return prefabs.Tube1Prefab;
        case TubeType::LINE2:
            return prefabs.Tube2Prefab;
        case TubeType::LINE3:
            return prefabs.Tube3Prefab;
        case TubeType::LINE4:
            return prefabs.Tube4Prefab;
        case TubeType::ANGEL:
            return prefabs.TubeAngelPrefab;
        case TubeType::BRIDGE:
            return prefabs.Tube1BridgePrefab;
        default:
            break;
    }
    NoTemplate("tuneType", TubeTypeExtension::ToString(tuneType));
}

const engine::ObjectTemplate& GetPrefab(const PrefabSettings& prefabs, StationType stationType) {
    engine::Log::Info(StationTypeExtension::ToString(stationType) + " ");
    // SIMPLE is the one station kind with a template; any other value falls through to the throw.
    if (stationType == StationType::SIMPLE) {
        return prefabs.Tube2StationPrefab;
    }
    NoTemplate("stationType", StationTypeExtension::ToString(stationType));
}

const engine::ObjectTemplate& GetPrefab(const PrefabSettings& prefabs, StoneType homeType) {
    engine::Log::Info(StoneTypeExtension::ToString(homeType) + " ");
    switch (homeType) {
        case StoneType::ROCK:
            return prefabs.RockPrefab;
        case StoneType::STONE:
            return prefabs.StonePrefab;
        case StoneType::TREE:
            return prefabs.TreePrefab;
        default:
            break;
    }
    NoTemplate("homeType", StoneTypeExtension::ToString(homeType));
}

const engine::ObjectTemplate& GetPrefab(const PrefabSettings& prefabs, RiverType riverType) {
    engine::Log::Info(RiverTypeExtension::ToString(riverType) + " ");
    switch (riverType) {
        case RiverType::ONE:
            return prefabs.riverPrefab;
        case RiverType::ANGEL:
            return prefabs.riverAngelPrefab;
        default:
            break;
    }
    NoTemplate("riverType", RiverTypeExtension::ToString(riverType));
}

}  // namespace game
