#pragma once

#include "engine/di/factory.hpp"
#include "engine/scene/component.hpp"
#include "game/rules/stone_type.hpp"
#include "game/rules/vector_int.hpp"

namespace game {

class StoneCreateParam;

// An obstacle: it only blocks its cells.
class StoneController : public engine::Component {
  public:
    class Factory;

    // ---- Template data ----
    StoneType stoneType = StoneType::ROCK;

    StoneType GetStoneType() const { return stoneType; }
    Vector3Int GetVector() const;
};

// Made by GameInstaller::CreateStone.
class StoneController::Factory : public engine::Factory<StoneController&, const StoneCreateParam&> {
  public:
    using Base::Base;
};

}  // namespace game
