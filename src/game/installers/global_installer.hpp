#pragma once

namespace engine {
class Container;
}

namespace game {

// The project-wide installer: nothing is global yet.
class GlobalInstaller {
  public:
    static void InstallBindings(engine::Container& container);
};

}  // namespace game
