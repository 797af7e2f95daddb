#pragma once

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/di/factory.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"
#include "game/rules/vector_int.hpp"
#include "game/tube/connector_owner.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class ConnectorController;
class PortalCreateParam;
struct GameSetting;

// A portal: the route enters through its track end and leaves from another portal's track
// end, the two joined through their links. In developer mode a release on it turns it.
class PortalController : public engine::Component,
                         public engine::IInjectable,
                         public ConnectorOwner {
  public:
    class Factory;

    // Not applied: a portal looks the same with or without water.
    static constexpr engine::Color WATER_COLOR{0.8f, 0.8f, 1.0f, 1.0f};
    static constexpr engine::Color BASE_COLOR{1.0f, 1.0f, 1.0f, 1.0f};

    // ---- Template data ----
    engine::SpriteRenderer* _quad = nullptr;
    engine::SpriteRenderer* _pairMark = nullptr;  // optional

    // Shows the mark of the pair the portal belongs to (the two portals of a pair share it).
    void ShowPair(std::int32_t pair);
    static constexpr std::int32_t kPairMarks = 4;

    void Inject(engine::Container& container) override;
    void Awake() override;
    void Update() override;

    void MarkWater() { _hasWater = true; }
    void MarkWater(std::int32_t /*step*/) override { MarkWater(); }
    bool IsPortal() const override { return true; }
    bool HasWater() const { return _hasWater; }
    void ClearWater() { _hasWater = false; }
    std::int32_t Rotate() const override { return _rotate; }
    // Stores the value and turns the portal by that many quarter turns from where it stands.
    void SetRotate(std::int32_t value);
    ConnectorController* PortalConnector() const { return portalConnector; }
    ConnectorController* TubeConnector() const { return tubeConnector; }
    Vector3Int GetVector() const;

  private:
    const GameSetting* _setting = nullptr;
    std::int32_t _rotate = 0;
    bool _hasWater = false;
    ConnectorController* portalConnector = nullptr;
    ConnectorController* tubeConnector = nullptr;
};

// Made by GameInstaller::CreatePortal.
class PortalController::Factory
    : public engine::Factory<PortalController&, const PortalCreateParam&> {
  public:
    using Base::Base;
};

}  // namespace game
