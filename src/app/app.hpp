#pragma once

#include "app/game_hooks.hpp"
#include "app/options.hpp"
#include "engine/storage/disk_storage.hpp"

namespace app {

// The executable: reads the command line, picks a backend and runs the frame loop.
// Exit codes: 0 done, 1 a failure (a scenario expectation, no assets, no window),
// 2 bad usage (an unknown flag, a bad value, a broken scenario script).
class App {
  public:
    static constexpr int kUsageError = 2;

    explicit App(GameHooks& hooks) : hooks_(hooks) {}

    int Run(int argc, const char* const* argv);
    const Options& options() const { return options_; }

  private:
    int RunWindow();
    int RunHeadless();
    void InstallScene(AppContext& context);

    GameHooks& hooks_;
    Options options_;
    // The run's one storage, handed by reference to whatever reads or writes files.
    engine::DiskStorage storage_;
};

}  // namespace app
