#pragma once

#include "engine/di/factory.hpp"
#include "game/path/path_creator.hpp"
#include "game/path/path_param.hpp"

namespace game {

// Makes one path carrier under "Paths" from pathPrefab and gives it the record's points
// (GameInstaller::CreatePath).
class PathFactory : public engine::Factory<PathCreator&, const PathParam&> {
  public:
    using Base::Base;
};

}  // namespace game
