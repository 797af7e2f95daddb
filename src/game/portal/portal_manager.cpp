/*
 * Numbers the portals two by two and enters each made portal on the map. Reload and CreateDebug
 * both end with ShowPairs, because a pair number comes from a portal's place in the whole list.
 */
#include "game/portal/portal_manager.hpp"

#include "engine/core/errors.hpp"
#include "game/rules/constants.hpp"

namespace game {

PortalManager::PortalManager(engine::Container& container) : ObjectManager(container) {}

PortalController& PortalManager::CreateDebug() {
    if (!_setting.isDebug) {
        throw engine::InvalidOperation("Unsupport");
    }
    PortalController& made = Create(PortalDto(Constants::CREATE_POSITION, 0));
    ShowPairs();
    return made;
}

void PortalManager::Reload(const std::vector<PortalDto>& list) {
    ObjectManager::Reload(list);
    ShowPairs();
}

void PortalManager::ShowPairs() {
    const std::vector<PortalController*>& portals = Objects();
    for (std::size_t i = 0; i < portals.size(); ++i) {
        // Integer halving gives neighbours one number: places 0 and 1 show 0, places 2 and 3 show
        // 1, and an odd last portal has its number alone.
        portals[i]->ShowPair(static_cast<std::int32_t>(i / 2));
    }
}

void PortalManager::Made(PortalController& made) {
    BoardObject::Join(_gameMapService, made.gameObject(), rules::FixedKind::Portal, made.Rotate());
}

PortalCreateParam PortalManager::Convert(const PortalDto& dto) {
    return PortalCreateParam(prefabs.PortalPrefab, dto.position, dto.rotate);
}

}  // namespace game
