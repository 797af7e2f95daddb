// What a new player's hand meets in the first hour, in a real window: a flick out of the
// inventory row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.hpp"
#include "game/level/level_path.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"
#include "window_game.hpp"
#include "window_hand.hpp"

namespace app::testing {
namespace {

struct Laid {
    game::TubeType type;
    game::Vector3Int cell;
    game::TubeState state;
    int rotate;
};

std::vector<Laid> PiecesOn(WindowGame& game) {
    std::vector<Laid> laid;
    for (game::TubeController* tube :
         game.scene().container().Resolve<game::TubeManager>().Objects()) {
        laid.push_back({tube->GetTubeType(), tube->GetVector(), tube->State(), tube->Rotate()});
    }
    return laid;
}

// A flick out of the row lands in the cell under the finger, however quick: the piece
// stands under the pointer from the moment it leaves the row, even when the press, the
// moves and the release reach the game in fewer frames than there are events.
TEST(WindowFirstHourTest, APieceFlickedOutOfTheRowLandsInTheCellUnderTheFinger) {
    for (const auto step : {16ms, 1ms}) {
        SCOPED_TRACE(std::to_string(step.count()) + " ms a step");
        WindowGame game({540, 960});
        game.scene().gameController().StartGame(game::LevelPath(0, game::LevelPackage::SIMPLE));
        Sight sight;
        std::thread player([&] {
            Hand hand(sight);
            WaitFor([&] { return sight.Button(game::TubeType::LINE4).has_value(); }, 5s);
            std::this_thread::sleep_for(800ms);  // the play screen slides in
            hand.Flick(game::TubeType::LINE4, 5, 3, step);
            std::this_thread::sleep_for(300ms);
            WindowGame::Quit();
        });
        game.Run([&](bool) { sight.Look(game); });
        player.join();

        const std::vector<Laid> laid = PiecesOn(game);
        ASSERT_EQ(laid.size(), 1u);
        EXPECT_EQ(laid[0].type, game::TubeType::LINE4);
        EXPECT_EQ(laid[0].cell.x, 5);
        EXPECT_EQ(laid[0].cell.y, 3);
        // Dropped there (its first drop never turns it), not still following the finger.
        EXPECT_NE(laid[0].state, game::TubeState::Move);
        EXPECT_EQ(laid[0].rotate, 0);
    }
}

}  // namespace
}  // namespace app::testing
