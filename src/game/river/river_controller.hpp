#pragma once

#include <cstdint>

#include "engine/di/factory.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"
#include "game/rules/river_type.hpp"
#include "game/rules/vector_int.hpp"

namespace game {

class RiverCreateParam;
struct GameSetting;

// A river tile: only a bridge may lie on its cells. In developer mode a release on it turns it
// (the map is rewritten by whoever moves it, or at the next load).
class RiverController : public engine::Component, public engine::IInjectable {
  public:
    class Factory;

    // ---- Template data ----
    RiverType riverType = RiverType::ONE;

    void Inject(engine::Container& container) override;
    void Update() override;

    RiverType GetRiverType() const { return riverType; }
    std::int32_t Rotate() const { return _rotate; }
    void SetRotate(std::int32_t value);
    Vector3Int GetVector() const;

  private:
    const GameSetting* _setting = nullptr;
    std::int32_t _rotate = 0;
};

// Made by GameInstaller::CreateRiver.
class RiverController::Factory : public engine::Factory<RiverController&, const RiverCreateParam&> {
  public:
    using Base::Base;
};

}  // namespace game
