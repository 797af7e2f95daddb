#include "game/tube/tube_manager.hpp"

#include "engine/log/log.hpp"
#include "game/base/get_prefab.hpp"

namespace game {

TubeManager::TubeManager(engine::Container& container) : ObjectManager(container) {}

TubeCreateParam TubeManager::Convert(const InventoryDto& dto) {
    return TubeCreateParam(GetPrefab(prefabs, dto.tubeType), dto.rotate, dto.position,
                           dto.projection);
}

void TubeManager::Made(TubeController& made) {
    made.JoinPlay(rules::PieceOwner::Track);
}

void TubeManager::Leaving(TubeController& piece) {
    _gameMapService.Play().Remove(piece.PlayId());
}

// The player's own pieces go to the inventory; the developer edits every piece in place.
bool TubeManager::ShouldCreate(const InventoryDto& dto) const {
    // A line per piece is for a developer following a level closely (a generated one may
    // hold thousands); the level's count is logged when it is loaded.
    if (engine::Log::DebugOn()) {
        engine::Log::Debug("inventory " + TubeTypeExtension::ToString(dto.tubeType) + " " +
                           dto.position.ToString() + " rotate " + std::to_string(dto.rotate) + " " +
                           TubeProjectionTypeExtension::ToString(dto.projection));
    }
    return _setting.isDebug || dto.projection == TubeProjectionType::STATIC ||
           dto.projection == TubeProjectionType::DECORATE;
}

}  // namespace game
