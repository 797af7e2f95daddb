#pragma once

#include <optional>

#include "game/base/create_param.hpp"
#include "game/base/object_manager.hpp"
#include "game/rules/level/station_dto.hpp"
#include "game/tube/station_controller.hpp"

namespace game {

// The stations: the first made is the start, the second the finish.
class StationManager : public ObjectManager<StationController, StationDto, TubeCreateParam> {
  public:
    explicit StationManager(engine::Container& container);

    bool IsExist() const;
    // engine::IndexError when there is no such station.
    StationController& GetStartStation() const;
    StationController& GetFinishStation() const;
    // Developer mode: a SIMPLE station at the creation cell; "Unsupport" otherwise.
    StationController& CreateDebug();
    // Makes the level's stations and signs the start and the finish.
    void Reload(const std::vector<StationDto>& list) override;

  protected:
    // The marks follow the order of the objects left (pairs, start and finish).
    void Removed() override { ShowRoles(); }
    TubeCreateParam Convert(const StationDto& dto) override;
    std::optional<MapBusyWeight> CellWeight() const override { return std::nullopt; }
    // A station's piece joins the play as a station (the first the start).
    void Made(StationController& made) override;
    void Leaving(StationController& station) override;

  private:
    void ShowRoles();
};

}  // namespace game
