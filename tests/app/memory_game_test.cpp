#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/headless_game.hpp"
#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/storage/disk_storage.hpp"
#include "engine/storage/memory_storage.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/base/player_prefs_utils.hpp"
#include "game/installers/game_scene.hpp"
#include "game/level/level_load_manager.hpp"
#include "game/level/level_path.hpp"
#include "game/level/level_state.hpp"
#include "game/main/game_controller.hpp"
#include "platform/headless/scenario_runner.hpp"

namespace {

namespace fs = std::filesystem;

// Folders that exist only in the storage: were the game to reach past it to the disk, it
// would find no assets there and leave a data folder behind.
const fs::path kAssets = "/nonexistent-tracklay-memory/assets";
const fs::path kData = "/nonexistent-tracklay-memory/data";

class MemoryGameTest : public ::testing::Test {
  protected:
    MemoryGameTest() {
        engine::Log::SetConsole(false);
        const engine::DiskStorage disk;
        // The copies go under kAssets, a folder the disk does not have, so a game given kAssets
        // can load them through storage_ alone.
        storage_.CopyTree(disk, fs::path(TRACKLAY_TEST_ASSETS) / "Resources",
                          kAssets / "Resources");
        storage_.CopyTree(disk, fs::path(TRACKLAY_TEST_ASSETS) / "settings", kAssets / "settings");
        storage_.MakeFolders(kData);
    }
    ~MemoryGameTest() override { engine::Log::SetConsole(true); }

    // A file that cannot be read gives a text that no check below accepts, so the test fails with
    // a readable message instead of reading an empty optional.
    std::string Stored(const fs::path& file) const {
        return storage_.ReadText(file).text.value_or("(no file)");
    }

    engine::MemoryStorage storage_;
};

TEST_F(MemoryGameTest, PlaysALevelAndKeepsTheProgressInTheStorage) {
    const game::LevelPath level(0, game::LevelPackage::SIMPLE);
    {
        // The block destroys the first game before its files are read, so whatever it writes while
        // closing is counted too.
        app::HeadlessGame game(storage_, kAssets, app::HeadlessGame::DataFolderAt{kData});
        game.Start();
        game.runner().RunLine("start " + level.GetPath());
        ASSERT_EQ(game.controller().State(), game::GameStates::LevelStart);
        game.runner().RunLine("solve");
        // The limit is 60 seconds of game time after the solve command: a level that never
        // completes leaves the loop and fails the assertion below instead of hanging.
        const double deadline = game.runtime().time().time + 60.0;
        while (game.controller().State() != game::GameStates::LevelComplete &&
               game.runtime().time().time < deadline) {
            game.runner().Frame();
        }
        ASSERT_EQ(game.controller().State(), game::GameStates::LevelComplete);
    }
    const auto prefs = engine::PreferenceStore::ParseText(Stored(kData / "prefs.json"));
    EXPECT_TRUE(prefs.faults.empty());
    bool complete = false;
    for (const auto& [key, value] : prefs.values) {
        // Key and value must match in the same entry; |= keeps a match found earlier in the loop.
        complete |= key == game::PlayerPrefsUtils::LevelKey(level) &&
                    value == static_cast<int>(game::LevelState::COMPLETE);
    }
    EXPECT_TRUE(complete) << Stored(kData / "prefs.json");
    EXPECT_NE(Stored(kData / "analytics.jsonl").find("level_complete"), std::string::npos);
    // The parent folder holds both kAssets and kData, so one check covers the two.
    EXPECT_FALSE(fs::exists(kAssets.parent_path()));

    // A second game on the same storage finds the level complete.
    app::HeadlessGame again(storage_, kAssets, app::HeadlessGame::DataFolderAt{kData});
    again.Start();
    EXPECT_EQ(again.hooks().prefs().GetInt(game::PlayerPrefsUtils::LevelKey(level)),
              static_cast<int>(game::LevelState::COMPLETE));
}

// Plays a level to its end, as a player would; the balance after it.
int32_t Complete(app::HeadlessGame& game, const game::LevelPath& level) {
    game.runner().RunLine("start " + level.GetPath());
    game.runner().RunLine("solve");
    const double deadline = game.runtime().time().time + 60.0;
    while (game.controller().State() != game::GameStates::LevelComplete &&
           game.runtime().time().time < deadline) {
        game.runner().Frame();
    }
    EXPECT_EQ(game.controller().State(), game::GameStates::LevelComplete) << level.GetPath();
    return game.hooks().prefs().GetInt(game::PlayerPrefsUtils::BALANCE);
}

// Two games started on one data folder, each its own process: the first completes SIMPLE/0,
// then the second PORTAL/0. Neither erases the other: both levels and both rewards are
// stored, and the first game's balance follows the second's coins.
TEST(TwoGames, OnOneDataFolderKeepEachOthersProgress) {
    engine::Log::SetConsole(false);
    const fs::path data =
        fs::temp_directory_path() / ("tracklay-two-games-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    engine::DiskStorage disk;
    const game::LevelPath simple(0, game::LevelPackage::SIMPLE);
    const game::LevelPath portal(0, game::LevelPackage::PORTAL);
    int started[2];
    int go[2];
    ASSERT_EQ(::pipe(started), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t second = ::fork();
    ASSERT_GE(second, 0);
    char byte = 0;
    if (second == 0) {
        app::HeadlessGame game(disk, TRACKLAY_TEST_ASSETS, app::HeadlessGame::DataFolderAt{data});
        game.Start();
        const bool told = ::write(started[1], "s", 1) == 1 && ::read(go[0], &byte, 1) == 1;
        const bool done = Complete(game, portal) > 0;
        std::_Exit(told && done && !::testing::Test::HasFailure() ? 0 : 1);
    }
    app::HeadlessGame first(disk, TRACKLAY_TEST_ASSETS, app::HeadlessGame::DataFolderAt{data});
    first.Start();
    ASSERT_EQ(::read(started[0], &byte, 1), 1);  // both games have read the preferences
    const int32_t firstReward = Complete(first, simple);
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(second, &status, 0), second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const engine::PreferenceStore stored(disk, data);
    EXPECT_EQ(stored.GetInt(game::PlayerPrefsUtils::LevelKey(simple)), 1);
    EXPECT_EQ(stored.GetInt(game::PlayerPrefsUtils::LevelKey(portal)), 1);
    const int32_t both = stored.GetInt(game::PlayerPrefsUtils::BALANCE);
    EXPECT_GT(both, firstReward) << "the second game's coins add to the first's";
    // The first game takes in the second's coins at its next write, or when told (as a
    // browser tab is by another tab's write).
    first.hooks().prefs().Refresh();
    EXPECT_NO_THROW(first.runner().RunLine("expect balance " + std::to_string(both)));
    for (const int fd : {started[0], started[1], go[0], go[1]}) {
        ::close(fd);
    }
    fs::remove_all(data);
}

// Another game (a browser's other tab) completes a level while this one rests on the title:
// when told of the change, this one builds its scene again and its catalogue, its next level
// and its balance are the other game's; one in a level takes it in only once it is back on
// the title. (The other game is its preference store alone: two game scenes in one process
// would share their menus.)
TEST_F(MemoryGameTest, AGameOnTheTitleTakesInTheProgressOfAnother) {
    const game::LevelPath first(0, game::LevelPackage::SIMPLE);
    app::HeadlessGame resting(storage_, kAssets, app::HeadlessGame::DataFolderAt{kData});
    resting.Start();
    engine::PreferenceStore other(storage_, kData);
    other.SetInt(game::PlayerPrefsUtils::LevelKey(first), 1);
    other.AddInt(game::PlayerPrefsUtils::BALANCE, 8, 0);

    resting.hooks().prefs().Refresh();
    resting.runner().Frames(2);
    EXPECT_NO_THROW(resting.runner().RunLine("expect balance 8"));
    const auto& catalogue = resting.hooks().scene()->container().Resolve<game::LevelLoadManager>();
    const auto next = catalogue.FindFirstNotLocked(game::LevelPackage::SIMPLE);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->FileName(), 1) << "the level done in the other game counts here";

    // In a level the scene stays as it is until the player is back on the title.
    resting.runner().RunLine("start SIMPLE/1");
    ASSERT_EQ(resting.controller().State(), game::GameStates::LevelStart);
    other.SetInt(game::PlayerPrefsUtils::LevelKey(game::LevelPath(1, game::LevelPackage::SIMPLE)),
                 1);
    resting.hooks().prefs().Refresh();
    resting.runner().Frames(2);
    EXPECT_EQ(resting.controller().State(), game::GameStates::LevelStart);
    EXPECT_NO_THROW(resting.runner().RunLine("expect level SIMPLE/1"));
    resting.runner().RunLine("key escape");
    resting.runner().RunLine("click Yes");
    resting.runner().Frames(30);
    ASSERT_EQ(resting.controller().State(), game::GameStates::WaitingToStart);
    const auto& again = resting.hooks().scene()->container().Resolve<game::LevelLoadManager>();
    EXPECT_EQ(again.FindFirstNotLocked(game::LevelPackage::SIMPLE)->FileName(), 2);
}

// The developer's screenshot key: the PNG's bytes go into the storage's data folder.
TEST_F(MemoryGameTest, TheScreenshotKeyWritesAPictureIntoTheStorage) {
    // The pictures are drawn from the real assets; every file of the game is in memory.
    app::HeadlessGame game(storage_, TRACKLAY_TEST_ASSETS, app::HeadlessGame::DataFolderAt{kData});
    // This game is given the real assets path but reads through storage_, so the copies keep the
    // very path they have on the disk.
    storage_.CopyTree(engine::DiskStorage(), fs::path(TRACKLAY_TEST_ASSETS) / "Resources",
                      fs::path(TRACKLAY_TEST_ASSETS) / "Resources");
    game.hooks().SetDebug(true);
    game.Start();
    game.runner().RunLine("key space");
    game.runner().Frames(2);
    int pictures = 0;
    for (const auto& [path, bytes] : storage_.Files()) {
        // Counts pictures lying directly in kData, not in a folder below it.
        if (fs::path(path).parent_path() == kData && path.ends_with(".png")) {
            ++pictures;
            EXPECT_TRUE(fs::path(path).filename().string().starts_with("SomeLevel_"));
            // These are the first six bytes of the PNG signature; the hex escape ends at 89
            // because P is not a hex digit.
            EXPECT_TRUE(bytes.starts_with("\x89PNG\r\n")) << path;
        }
    }
    EXPECT_EQ(pictures, 1);
    EXPECT_FALSE(fs::exists(kData.parent_path()));
}

}  // namespace
