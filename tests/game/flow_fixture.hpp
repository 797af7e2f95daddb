/*
 * Sets up a complete game scene without a window for tests to drive. SetUp makes an empty data
 * folder and in-memory preferences; a test then writes its levels and changes setting_, calls
 * Build, and moves the game on with Frames. Build may be called again to act as a reload: runtime,
 * preferences and data folder stay, while resources, settings and scene are made anew. Objects of
 * the game are reached through Get, which needs a built scene.
 */
#pragma once

// A whole game scene, headless, with its levels in a temporary data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../engine/storage_test_folder.hpp"
#include "engine/input/input.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/storage/resource_store.hpp"
#include "game/installers/game_scene.hpp"
#include "game/installers/game_settings_installer.hpp"
#include "game/main/game_controller.hpp"
#include "platform/headless/headless_platform.hpp"

namespace flow_test {

inline std::filesystem::path AssetsFolder() {
    return TRACKLAY_TEST_ASSETS;
}

// A level of two stations on row 5 joined by the cells between them.
inline const char* kTwoStations =
    R"({"inventory":[],"stations":[{"position":{"x":1,"y":5},"rotate":0,"stationType":0},)"
    R"({"position":{"x":6,"y":5},"rotate":0,"stationType":0}],"stones":[],"trains":[],)"
    R"("portals":[],"rivers":[]})";

class GameSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The suite and test names are part of the folder name, so tests running side by side do
        // not share files.
        data_ = std::filesystem::temp_directory_path() /
                (std::string("tracklay_flow_") + info->test_suite_name() + "_" + info->name());
        // Clears what an earlier run that broke off may have left.
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        setting_.loadLevelFromResources = false;
        prefs_ = std::make_unique<engine::PreferenceStore>(engine::PreferenceStore::InMemory());
    }
    void TearDown() override {
        // The scene was built on the runtime, so it has to go first; the folder goes last, when
        // nothing uses it any more.
        scene_.reset();
        runtime_.reset();
        std::filesystem::remove_all(data_);
    }

    void WriteLevel(const std::string& path, const std::string& text) {
        const std::filesystem::path file = data_ / (path + ".txt");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // Builds the game scene; again after a teardown, on the same runtime, as a reload does.
    void Build() {
        // The old scene goes before the resources and settings it was given by reference are
        // replaced below.
        scene_.reset();
        if (!runtime_) {
            platform_ = std::make_unique<platform::HeadlessPlatform>(AssetsFolder());
            runtime_ = std::make_unique<engine::Runtime>(*platform_, 7u);
        }
        resources_ = std::make_unique<engine::ResourceStore>(
            TestDisk(), resourcesRoot_.empty() ? AssetsFolder() / "Resources" : resourcesRoot_);
        settings_ = std::make_unique<game::GameSettingsInstaller>(
            game::GameSettingsInstaller::Defaults(setting_));
        scene_ = std::make_unique<game::GameScene>(*runtime_, TestDisk(), *prefs_, *resources_,
                                                   *settings_, data_);
        scene_->Build();
        Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Takes input from the runtime alone; the platform is not polled, so scripted pointer
            // events do not arrive here.
            engine::InputSnapshot input = runtime_->input().NextFrame();
            runtime_->Tick(input, 1.0f / 60.0f);
        }
    }

    template <class T>
    T& Get() {
        return scene_->container().Resolve<T>();
    }
    game::GameController& controller() { return scene_->gameController(); }
    engine::Scene& scene() { return runtime_->scene(); }

    // Change this before Build, which passes it on to the settings installer.
    game::GameSetting setting_;
    std::filesystem::path data_;
    // The packaged resources; empty: the game's own.
    std::filesystem::path resourcesRoot_;
    // Members are destroyed from the last to the first, so the order from here down matters: the
    // scene goes before all it refers to, and the runtime before its platform.
    std::unique_ptr<platform::HeadlessPlatform> platform_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::PreferenceStore> prefs_;
    std::unique_ptr<engine::ResourceStore> resources_;
    std::unique_ptr<game::GameSettingsInstaller> settings_;
    std::unique_ptr<game::GameScene> scene_;
};

}  // namespace flow_test
