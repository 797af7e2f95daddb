/*
 * Binds nothing: the container goes unused and one info line is logged.
 */
#include "game/installers/global_installer.hpp"

#include "engine/log/log.hpp"

namespace game {

void GlobalInstaller::InstallBindings(engine::Container& /*container*/) {
    engine::Log::Info("GlobalInstaller Global Binding.");
}

}  // namespace game
