/*
 * Saves the current frame as a PNG when the space key goes down. Inject has to run first, since it
 * supplies the folder and the storage that Update uses. An absent picture, absent storage or a
 * std::runtime_error from the write ends in an error line in the log, and the game goes on.
 */
#include "game/screenshots/screen_conreoller.hpp"

#include <algorithm>

#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/platform.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/storage/file_storage.hpp"
#include "game/settings/data_folder.hpp"

namespace game {

void ScreenConreoller::Inject(engine::Container& container) {
    if (const DataFolder* folder = container.TryResolve<DataFolder>()) {
        dataFolder_ = folder->path;
    }
    storage_ = container.TryResolve<engine::FileStorage>();
}

void ScreenConreoller::Update() {
    const auto& keys = runtime().input().keysDown;
    if (std::find(keys.begin(), keys.end(), "space") == keys.end()) {
        return;
    }
    // Drawn at random, not counted up, so two shots can get the same number and then share one
    // path.
    const int n = runtime().random().Range(1, 9999);
    const std::string name = "SomeLevel_" + std::to_string(n) + ".png";
    lastFile_ = dataFolder_ / name;
    const std::optional<std::string> png =
        runtime().platform().presenter.ScreenshotPng(runtime().BuildDrawList());
    if (!png || storage_ == nullptr) {
        engine::Log::Error("Screenshot not written: " + lastFile_.string());
        return;
    }
    try {
        storage_->WriteAtomically(lastFile_, *png);
    } catch (const std::runtime_error& e) {
        engine::Log::Error("Screenshot not written: " + lastFile_.string() + " (" + e.what() + ")");
        return;
    }
    engine::Log::Info(dataFolder_.string() + "/" + name);
}

}  // namespace game
