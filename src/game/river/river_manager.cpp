/*
 * Turns level entries into creation parameters for river tiles and enters each made tile on the
 * map. CreateDebug starts from an entry of its own, with rotation 0.
 */
#include "game/river/river_manager.hpp"

#include "engine/core/errors.hpp"
#include "game/base/get_prefab.hpp"
#include "game/rules/constants.hpp"

namespace game {

RiverManager::RiverManager(engine::Container& container) : ObjectManager(container) {}

RiverController& RiverManager::CreateDebug(RiverType riverType) {
    if (!_setting.isDebug) {
        throw engine::InvalidOperation("Unsupport");
    }
    return Create(RiverDto(riverType, Constants::CREATE_POSITION, 0));
}

void RiverManager::Made(RiverController& made) {
    // The tile's type goes along as a number, beside the rotation it has at this moment.
    BoardObject::Join(_gameMapService, made.gameObject(), rules::FixedKind::River, made.Rotate(),
                      static_cast<std::int32_t>(made.GetRiverType()));
}

RiverCreateParam RiverManager::Convert(const RiverDto& dto) {
    return RiverCreateParam(GetPrefab(prefabs, dto.riverType), dto.position, dto.rotate);
}

}  // namespace game
