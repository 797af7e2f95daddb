#pragma once

#include <optional>

#include "game/base/create_param.hpp"
#include "game/base/object_manager.hpp"
#include "game/river/river_controller.hpp"
#include "game/rules/level/river_dto.hpp"

namespace game {

// River tiles; each marks its cell RIVER, which only a bridge may cover.
class RiverManager : public ObjectManager<RiverController, RiverDto, RiverCreateParam> {
  public:
    explicit RiverManager(engine::Container& container);

    // Developer mode: one at the creation cell; "Unsupport" otherwise.
    RiverController& CreateDebug(RiverType riverType);

  protected:
    RiverCreateParam Convert(const RiverDto& dto) override;
    void Made(RiverController& made) override;
    std::optional<MapBusyWeight> CellWeight() const override { return MapBusyWeight::RIVER; }
};

}  // namespace game
