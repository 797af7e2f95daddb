#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/di/object_template.hpp"
#include "game/rules/obstacle_kinds.hpp"
#include "game/rules/piece_kinds.hpp"
#include "game/settings/other_item_texture_settings.hpp"
#include "game/settings/prefab_settings.hpp"
#include "game/settings/tube_button_settings.hpp"

// Where the settings records keep each kind's template and button picture: one row a kind,
// beside the kind's row in the rules (rules/piece_kinds.hpp, rules/obstacle_kinds.hpp).
namespace game {

struct PieceKindSettings {
    TubeType type;
    engine::ObjectTemplate PrefabSettings::*prefab;  // its object template
    std::string TubeButtonSettings::*button;         // its inventory button's picture
    const char* key;                                 // that picture's key in game_settings.json
};

inline constexpr std::array<PieceKindSettings, rules::kPieceKinds.size()> kPieceKindSettings{{
    {TubeType::LINE1, &PrefabSettings::Tube1Prefab, &TubeButtonSettings::Line1, "Line1"},
    {TubeType::LINE2, &PrefabSettings::Tube2Prefab, &TubeButtonSettings::Line2, "Line2"},
    {TubeType::LINE3, &PrefabSettings::Tube3Prefab, &TubeButtonSettings::Line3, "Line3"},
    {TubeType::LINE4, &PrefabSettings::Tube4Prefab, &TubeButtonSettings::Line4, "Line4"},
    {TubeType::ANGEL, &PrefabSettings::TubeAngelPrefab, &TubeButtonSettings::Angle, "Angle"},
    {TubeType::BRIDGE, &PrefabSettings::Tube1BridgePrefab, &TubeButtonSettings::Bridge, "Bridge"},
}};

// A fixed one-cell kind (obstacle or river tile): its template and its palette picture.
template <class Type>
struct FixedKindSettings {
    Type type;
    engine::ObjectTemplate PrefabSettings::*prefab;
    std::string OtherItemTextureSettings::*picture;
    const char* key;  // that picture's key in game_settings.json
};

inline constexpr std::array<FixedKindSettings<StoneType>, rules::kObstacleKinds.size()>
    kObstacleKindSettings{{
        {StoneType::ROCK, &PrefabSettings::RockPrefab, &OtherItemTextureSettings::Rock, "Rock"},
        {StoneType::STONE, &PrefabSettings::StonePrefab, &OtherItemTextureSettings::Stone, "Stone"},
        {StoneType::TREE, &PrefabSettings::TreePrefab, &OtherItemTextureSettings::Tree, "Tree"},
    }};

inline constexpr std::array<FixedKindSettings<RiverType>, rules::kRiverKinds.size()>
    kRiverKindSettings{{
        {RiverType::ONE, &PrefabSettings::riverPrefab, &OtherItemTextureSettings::River, "River"},
        {RiverType::ANGEL, &PrefabSettings::riverAngelPrefab, &OtherItemTextureSettings::RiverAngel,
         "RiverAngel"},
    }};

// Each settings row stands where its kind's row stands.
static_assert(
    [] {
        for (std::size_t k = 0; k < kPieceKindSettings.size(); ++k) {
            if (kPieceKindSettings[k].type != rules::kPieceKinds[k].type) {
                return false;
            }
        }
        for (std::size_t k = 0; k < kObstacleKindSettings.size(); ++k) {
            if (kObstacleKindSettings[k].type != rules::kObstacleKinds[k].type) {
                return false;
            }
        }
        for (std::size_t k = 0; k < kRiverKindSettings.size(); ++k) {
            if (kRiverKindSettings[k].type != rules::kRiverKinds[k].type) {
                return false;
            }
        }
        return true;
    }(),
    "every kind has its settings row, in the order of the kinds");

// The settings row of a kind, or nullptr for a code without one.
constexpr const PieceKindSettings* FindSettings(TubeType type) {
    const rules::PieceKind* kind = rules::FindPieceKind(type);
    return kind == nullptr
               ? nullptr
               : &kPieceKindSettings[static_cast<std::size_t>(kind - rules::kPieceKinds.data())];
}
constexpr const FixedKindSettings<StoneType>* FindSettings(StoneType type) {
    return rules::FindObstacleKind(type) == nullptr
               ? nullptr
               : &kObstacleKindSettings[static_cast<std::size_t>(type)];
}
constexpr const FixedKindSettings<RiverType>* FindSettings(RiverType type) {
    return rules::FindRiverKind(type) == nullptr
               ? nullptr
               : &kRiverKindSettings[static_cast<std::size_t>(type)];
}

}  // namespace game
