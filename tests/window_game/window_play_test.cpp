#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/camera/camera.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/flow/game_states.hpp"
#include "game/inventory/inventory_manager.hpp"
#include "game/level/level_path.hpp"
#include "game/main/game_controller.hpp"
#include "game/menu/items_ui/inventory_item_controller.hpp"
#include "window_game.hpp"
#include "window_hand.hpp"

namespace app::testing {
namespace {

// SIMPLE/0 laid by mouse, the last piece by a drag; after its release no event at all
// reaches the window, yet the train must run home and the level complete. Once the dialog
// is up and nothing moves, the loop must not run a single frame.
TEST(WindowPlayTest, DropOfTheLastPieceRunsTheTrainWithoutAnotherEvent) {
    WindowGame game({540, 960});
    game.scene().gameController().StartGame(game::LevelPath(0, game::LevelPackage::SIMPLE));
    Sight sight;
    std::atomic<bool> completed{false};
    std::atomic<std::uint64_t> stillFrames{0};
    std::atomic<bool> stillLooked{false};

    std::thread player([&] {
        Hand hand(sight);
        // The play screen slides in; its buttons settle.
        WaitFor([&] { return sight.Button(game::TubeType::LINE4).has_value(); }, 5s);
        std::this_thread::sleep_for(800ms);
        hand.Lay(game::TubeType::LINE4, 5, 3);
        std::this_thread::sleep_for(200ms);
        hand.Tap(5, 3);
        std::this_thread::sleep_for(200ms);
        hand.Lay(game::TubeType::ANGEL, 5, 2);
        std::this_thread::sleep_for(200ms);
        hand.Tap(5, 2);
        hand.Tap(5, 2);
        hand.Tap(5, 2);
        std::this_thread::sleep_for(200ms);
        hand.Lay(game::TubeType::LINE3, 2, 2);
        // Hands off: nothing more is sent.
        completed = WaitFor([&] { return sight.state() == game::GameStates::LevelComplete; }, 15s);
        if (completed) {
            // The dialog comes up; then the screen is still.
            std::this_thread::sleep_for(1500ms);
            const std::uint64_t before = sight.frames();
            std::this_thread::sleep_for(1000ms);
            stillFrames = sight.frames() - before;
            stillLooked = true;
        }
        WindowGame::Quit();
    });
    game.Run([&](bool) { sight.Look(game); });
    player.join();

    EXPECT_TRUE(completed) << "state " << game::ToString(sight.state());
    ASSERT_TRUE(stillLooked);
    EXPECT_EQ(stillFrames.load(), 0u) << "frames ran at a still screen";
}

}  // namespace
}  // namespace app::testing
