#include "game/portal/portal_manager.hpp"

#include "engine/core/errors.hpp"
#include "game/tube/constants.hpp"

namespace game {

PortalManager::PortalManager(engine::Container& container) : ObjectManager(container) {}

PortalController& PortalManager::CreateDebug() {
    if (!_setting.isDebug) {
        throw engine::InvalidOperation("Unsupport");
    }
    return Create(PortalDto(Constants::CREATE_POSITION, 0));
}

void PortalManager::Clear() {
    for (PortalController* portal : Objects()) {
        portal->Clear();
    }
}

PortalCreateParam PortalManager::Convert(const PortalDto& dto) {
    return PortalCreateParam(prefabs.PortalPrefab, dto.position, dto.rotate);
}

}  // namespace game
