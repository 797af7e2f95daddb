#pragma once

#include "engine/di/factory.hpp"
#include "engine/scene/component.hpp"

namespace game {

class PlaneParam;

// The grass field under the board.
class PlaneController : public engine::Component {
  public:
    class Factory;
};

// Made by GameInstaller::CreatePlane.
class PlaneController::Factory : public engine::Factory<PlaneController&, const PlaneParam&> {
  public:
    using Base::Base;
};

}  // namespace game
