#pragma once

#include "game/base/create_param.hpp"
#include "game/base/object_manager.hpp"
#include "game/rules/level/stones_dto.hpp"
#include "game/stone/stone_controller.hpp"

namespace game {

// Rocks, stones and trees; each marks its cell BUSY.
class StoneManager : public ObjectManager<StoneController, StonesDto, StoneCreateParam> {
  public:
    explicit StoneManager(engine::Container& container);

    // Developer mode: one at the creation cell; "Unsupport" otherwise.
    StoneController& CreateDebug(StoneType stoneType);

  protected:
    StoneCreateParam Convert(const StonesDto& dto) override;
    void Made(StoneController& made) override;
};

}  // namespace game
