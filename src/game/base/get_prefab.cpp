/*
 * Chooses the template for a piece, station, obstacle or river by its type. Three of the four
 * overloads look up a settings record whose prefab is a pointer to a member of PrefabSettings: the
 * record names the field, the caller's PrefabSettings supplies the object, and the reference
 * returned points into that argument.
 */
#include "game/base/get_prefab.hpp"

#include <string>

#include "engine/core/errors.hpp"
#include "engine/log/log.hpp"
#include "game/settings/kind_settings.hpp"

namespace game {
namespace {

// Being noreturn, it lets each overload end in this call with no return statement after it.
[[noreturn]] void NoTemplate(const char* param, const std::string& value) {
    throw engine::ArgumentOutOfRange(param, "No template for " + value);
}

}  // namespace

const engine::ObjectTemplate& GetPrefab(const PrefabSettings& prefabs, TubeType tuneType) {
    if (const PieceKindSettings* kind = FindSettings(tuneType)) {
        return prefabs.*kind->prefab;
    }
    NoTemplate("tuneType", TubeTypeExtension::ToString(tuneType));
}

const engine::ObjectTemplate& GetPrefab(const PrefabSettings& prefabs, StationType stationType) {
    engine::Log::Info(StationTypeExtension::ToString(stationType) + " ");
    // No settings lookup for stations: SIMPLE alone has a template, every other value throws.
    if (stationType == StationType::SIMPLE) {
        return prefabs.Tube2StationPrefab;
    }
    NoTemplate("stationType", StationTypeExtension::ToString(stationType));
}

const engine::ObjectTemplate& GetPrefab(const PrefabSettings& prefabs, StoneType homeType) {
    engine::Log::Info(StoneTypeExtension::ToString(homeType) + " ");
    if (const auto* kind = FindSettings(homeType)) {
        return prefabs.*kind->prefab;
    }
    NoTemplate("homeType", StoneTypeExtension::ToString(homeType));
}

const engine::ObjectTemplate& GetPrefab(const PrefabSettings& prefabs, RiverType riverType) {
    engine::Log::Info(RiverTypeExtension::ToString(riverType) + " ");
    if (const auto* kind = FindSettings(riverType)) {
        return prefabs.*kind->prefab;
    }
    NoTemplate("riverType", RiverTypeExtension::ToString(riverType));
}

}  // namespace game
