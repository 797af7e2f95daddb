#pragma once

#include "game/base/create_param.hpp"
#include "game/base/object_manager.hpp"
#include "game/portal/portal_controller.hpp"
#include "game/rules/level/portal_dto.hpp"

namespace game {

// The portals; each marks its cell BUSY.
class PortalManager : public ObjectManager<PortalController, PortalDto, PortalCreateParam> {
  public:
    explicit PortalManager(engine::Container& container);

    // Developer mode: one at the creation cell; "Unsupport" otherwise.
    PortalController& CreateDebug();
    // Makes the level's portals; the first two are a pair, the next two another, and so on,
    // each pair with its own mark.
    void Reload(const std::vector<PortalDto>& list) override;

  protected:
    // The marks follow the order of the objects left (pairs, start and finish).
    void Removed() override { ShowPairs(); }
    PortalCreateParam Convert(const PortalDto& dto) override;
    void Made(PortalController& made) override;

  private:
    void ShowPairs();
};

}  // namespace game
