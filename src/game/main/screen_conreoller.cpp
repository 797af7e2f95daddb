/*
 * Saves a screenshot into the data folder in an update where "space" is among the keys down.
 */
#include "game/main/screen_conreoller.hpp"

#include <algorithm>

#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/platform.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/installers/data_folder.hpp"

namespace game {

void ScreenConreoller::Inject(engine::Container& container) {
    // Without a registered DataFolder, dataFolder_ keeps its value and injection still succeeds.
    if (const DataFolder* folder = container.TryResolve<DataFolder>()) {
        dataFolder_ = folder->path;
    }
}

void ScreenConreoller::Update() {
    const auto& keys = runtime().input().keysDown;
    if (std::find(keys.begin(), keys.end(), "space") == keys.end()) {
        return;
    }
    const int n = runtime().random().Range(1, 9999);
    const std::string name = "SomeLevel_" + std::to_string(n) + ".png";
    // Set before the save, so after a failure it names the file that was tried, and the error line
    // can show it.
    lastFile_ = dataFolder_ / name;
    if (!runtime().platform().SaveScreenshot(runtime().BuildDrawList(), lastFile_)) {
        engine::Log::Error("Screenshot not written: " + lastFile_.string());
        return;
    }
    engine::Log::Info(dataFolder_.string() + "/" + name);
}

}  // namespace game
