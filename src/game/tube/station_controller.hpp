#pragma once

#include <cstdint>
#include <vector>

#include "engine/di/factory.hpp"
#include "engine/scene/component.hpp"
#include "game/rules/station_type.hpp"
#include "game/rules/vector_int.hpp"

namespace game {

class ConnectorController;
class TubeController;
class TubeCreateParam;

// A station: a LINE2 piece on the station's own object; the route leaves the start station
// through the end named "PointConnector1".
class StationController : public engine::Component {
  public:
    class Factory;

    static constexpr const char* kStartConnectorName = "PointConnector1";
    static constexpr std::int32_t kFinishStepNumber = 2147483647;

    // ---- Template data ----
    StationType stationType = StationType::SIMPLE;
    TubeController* tube = nullptr;
    engine::GameObject* startSign = nullptr;   // optional
    engine::GameObject* finishSign = nullptr;  // optional

    enum class Role { NONE, START, FINISH };
    // Shows the sign of the station's part in the level.
    void ShowRole(Role role);

    void Awake() override;

    // Fails with engine::InvalidOperation when no end is named "PointConnector1".
    ConnectorController& GetStartConnector() const;
    const std::vector<ConnectorController*>& GetConnectors() const;
    Vector3Int GetVector() const;

    StationType GetStationType() const { return stationType; }
    TubeController& Tube() const;
    void SetRotate(std::int32_t value);

  private:
    std::int32_t _rotate = 0;  // not read: the station turns with its piece
};

// Made by GameInstaller::CreateStation.
class StationController::Factory
    : public engine::Factory<StationController&, const TubeCreateParam&> {
  public:
    using Base::Base;
};

}  // namespace game
