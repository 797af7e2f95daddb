// The largest shipped level (the most pieces in its inventory) in a headless game scene:
// loading it as the game does, and the route check with its stored solution laid.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/log/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/storage/resource_store.hpp"
#include "game/installers/game_scene.hpp"
#include "game/installers/game_setting.hpp"
#include "game/installers/game_settings_installer.hpp"
#include "game/level/dto/tube_level.hpp"
#include "game/level/level_document.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/level_package.hpp"
#include "game/level/level_path.hpp"
#include "game/main/checker_service.hpp"
#include "game/main/game_controller.hpp"
#include "game/portal/portal_manager.hpp"
#include "game/tube/station_manager.hpp"
#include "game/tube/tube_manager.hpp"

namespace {

const std::filesystem::path kShippedAssets =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
constexpr float kFrameSeconds = 1.0f / 60.0f;

class QuietPlatform : public engine::Platform {
  public:
    engine::Vec2 ScreenSize() const override { return {1080.0f, 1920.0f}; }
    void PollInput(engine::InputSnapshot&, double) override {}
    void Present(const engine::DrawList&) override {}
    bool DrawsEveryFrame() const override { return false; }
    bool SaveScreenshot(const engine::DrawList&, const std::filesystem::path&) override {
        return false;
    }
    void PlayClip(const std::string&, float) override {}
    void OpenUrl(const std::string&) override {}
    void Quit() override {}
    bool QuitRequested() const override { return false; }
    std::string SystemLanguage() const override { return "en"; }
    double Now() const override { return 0.0; }
};

struct ShippedLevel {
    game::LevelPath path{0, game::LevelPackage::TUTORIAL};
    game::TubeLevel level;
};

std::optional<int> LevelNumber(const std::string& stem) {
    int number = 0;
    const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
    if (stem.empty() || error != std::errc{} || end != stem.data() + stem.size()) {
        return std::nullopt;
    }
    return number;
}

// Read from the level folders each run: the levels change more often than this file.
std::optional<ShippedLevel> LargestShippedLevel() {
    std::optional<ShippedLevel> largest;
    for (const game::LevelPackage package : game::LevelPackageExtension::kAll) {
        const std::filesystem::path folder = kShippedAssets / "Resources" / "Levels" /
                                             game::LevelPackageExtension::ToString(package);
        std::error_code ec;
        for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
            const auto number = LevelNumber(item.path().stem().string());
            if (!number || item.path().extension() != ".json") {
                continue;
            }
            std::ifstream in(item.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            std::string error;
            auto level = game::LevelDocument::Parse(text.str(), item.path().string(), &error);
            if (level && (!largest || level->inventory.size() > largest->level.inventory.size())) {
                largest = ShippedLevel{game::LevelPath(*number, package), std::move(*level)};
            }
        }
    }
    return largest;
}

// A headless game scene. With a data folder, levels are read from it instead of the
// packaged store.
class Game {
  public:
    explicit Game(std::optional<std::filesystem::path> dataFolder)
        : data_(dataFolder.value_or(std::filesystem::temp_directory_path() /
                                    ("tracklay-bench-shipped-" + std::to_string(::getpid())))),
          ownsData_(!dataFolder),
          runtime_(platform_, 1),
          prefs_(engine::PreferenceStore::InMemory()),
          resources_(kShippedAssets / "Resources") {
        engine::Log::SetConsole(false);
        setting_.loadLevelFromResources = !dataFolder.has_value();
        settings_ = std::make_unique<game::GameSettingsInstaller>(
            game::GameSettingsInstaller::Load(kShippedAssets, setting_));
        scene_ = std::make_unique<game::GameScene>(runtime_, prefs_, resources_, *settings_, data_);
        scene_->Build();
        Tick();
    }
    ~Game() {
        scene_->Teardown();
        if (ownsData_) {
            std::error_code ec;
            std::filesystem::remove_all(data_, ec);
        }
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void Tick() { runtime_.Tick(engine::InputSnapshot{}, kFrameSeconds); }
    game::GameController& controller() { return scene_->gameController(); }
    engine::Container& container() { return scene_->container(); }

  private:
    std::filesystem::path data_;
    bool ownsData_;
    QuietPlatform platform_;
    engine::Runtime runtime_;
    engine::PreferenceStore prefs_;
    engine::ResourceStore resources_;
    game::GameSetting setting_;
    std::unique_ptr<game::GameSettingsInstaller> settings_;
    std::unique_ptr<game::GameScene> scene_;
};

void BM_LoadLargestShippedLevel(benchmark::State& state) {
    const auto largest = LargestShippedLevel();
    if (!largest) {
        state.SkipWithError("no shipped level");
        return;
    }
    Game game(std::nullopt);
    // The inventory buttons go into the game menu, which the start opens.
    game.controller().StartGame(largest->path);
    game.Tick();
    auto& levels = game.container().Resolve<game::LevelManager>();
    for (auto _ : state) {
        state.PauseTiming();
        levels.ClearLevel();
        game.Tick();  // destruction happens at the end of a frame
        state.ResumeTiming();
        levels.LoadLevel(largest->path);
    }
    state.SetLabel(largest->path.GetPath());
    state.counters["inventory"] = static_cast<double>(largest->level.inventory.size());
}
BENCHMARK(BM_LoadLargestShippedLevel);

// The stored solution is laid by the level itself: its pieces become level-laid ones, which
// the check treats alike, so the level starts solved.
void BM_RouteCheckLargestShippedLevel(benchmark::State& state) {
    const auto largest = LargestShippedLevel();
    if (!largest) {
        state.SkipWithError("no shipped level");
        return;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("tracklay-bench-solved-" + std::to_string(::getpid()));
    game::TubeLevel solved = largest->level;
    for (game::InventoryDto& entry : solved.inventory) {
        if (entry.projection == game::TubeProjectionType::SIMPLE) {
            entry.projection = game::TubeProjectionType::STATIC;
        }
    }
    const std::filesystem::path file = largest->path.GetDataFilePath(data);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << game::LevelDocument::Write(solved);
    {
        Game game(data);
        game.controller().StartGame(largest->path);
        for (int i = 0; i < 10 && game.controller().State() != game::GameStates::GoTrain; ++i) {
            game.Tick();
        }
        engine::Container& c = game.container();
        const game::CheckerService::Board board{c.Resolve<game::TubeManager>().Objects(),
                                                c.Resolve<game::StationManager>().Objects(),
                                                c.Resolve<game::PortalManager>().Objects()};
        if (game.controller().State() != game::GameStates::GoTrain ||
            !game::CheckerService::Solve(board)) {
            state.SkipWithError("the stored solution does not pass the route check");
        } else {
            for (auto _ : state) {
                benchmark::DoNotOptimize(game::CheckerService::Solve(board));
            }
        }
        state.SetLabel(largest->path.GetPath());
        state.counters["pieces"] = static_cast<double>(board.pieces.size());
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}
BENCHMARK(BM_RouteCheckLargestShippedLevel);

}  // namespace
