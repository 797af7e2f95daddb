/*
 * Supplies the stone-specific steps of the shared object manager. Convert picks the template by
 * stone type and keeps the record's position, and Made enters the new obstacle with the map
 * service as a fixed Stone, its type passed along as a number.
 */
#include "game/stone/stone_manager.hpp"

#include "engine/core/errors.hpp"
#include "game/base/get_prefab.hpp"
#include "game/rules/constants.hpp"

namespace game {

StoneManager::StoneManager(engine::Container& container) : ObjectManager(container) {}

StoneController& StoneManager::CreateDebug(StoneType stoneType) {
    if (!_setting.isDebug) {
        throw engine::InvalidOperation("Unsupport");
    }
    return Create(StonesDto(stoneType, Constants::CREATE_POSITION));
}

void StoneManager::Made(StoneController& made) {
    BoardObject::Join(_gameMapService, made.gameObject(), rules::FixedKind::Stone, 0,
                      static_cast<std::int32_t>(made.GetStoneType()));
}

StoneCreateParam StoneManager::Convert(const StonesDto& dto) {
    return StoneCreateParam(GetPrefab(prefabs, dto.stoneType), dto.position);
}

}  // namespace game
