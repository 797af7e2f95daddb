// What a new player's hand meets in the first hour, in a real window: a flick out of the
// inventory row, the row itself, and the tutorial's finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/widget.hpp"
#include "game/level/level_path.hpp"
#include "game/menu/menus/game_menu.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"
#include "game/tutorial/tutorial_controller.hpp"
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

// The inventory row as the main thread last saw it after a frame.
struct RowSeen {
    float contentX = 0.0f;
    bool moreBefore = false;
    bool moreAfter = false;
    int count = 0;  // the pieces left to lay
};

RowSeen LookAtRow(WindowGame& game) {
    engine::Scene& scene = game.runtime().scene();
    RowSeen seen;
    if (const engine::GameObject* content = scene.Find("InventoryContent")) {
        seen.contentX = engine::Widget::LayoutOf(*content)->ScreenRect().x;
    }
    seen.moreBefore = scene.Find("MoreBefore") != nullptr;
    seen.moreAfter = scene.Find("MoreAfter") != nullptr;
    auto& inventory = game.scene().container().Resolve<game::InventoryManager>();
    for (const auto& name : game::TubeTypeExtension::kNames) {
        if (name.value != game::TubeType::NONE) {
            seen.count += std::max(0, inventory.Count(name.value));
        }
    }
    return seen;
}

// A finger pressing at a window point and moving through the given offsets from it in quick
// steps, letting go at the last.
void Drag(Point from, const std::vector<Point>& path) {
    WindowGame::Mouse(SDL_MOUSEBUTTONDOWN, from.x, from.y);
    std::this_thread::sleep_for(20ms);
    for (const Point& step : path) {
        WindowGame::Mouse(SDL_MOUSEMOTION, from.x + step.x, from.y + step.y);
        std::this_thread::sleep_for(16ms);
    }
    WindowGame::Mouse(SDL_MOUSEBUTTONUP, from.x + path.back().x, from.y + path.back().y);
    std::this_thread::sleep_for(200ms);
}

// Sideways by dx in six even steps.
std::vector<Point> Sideways(int dx) {
    std::vector<Point> path;
    for (int i = 1; i <= 6; ++i) {
        path.push_back({dx * i / 6, 0});
    }
    return path;
}

// A row that fits never scrolls; a long one says so with a mark at the end where more
// buttons lie, scrolls sideways, and every level starts with it at its start; a drag from a
// button that goes up as much as sideways pulls a piece out instead of scrolling.
TEST(WindowFirstHourTest, TheInventoryRowScrollsOnlyWhenItMustAndSaysSo) {
    WindowGame game({540, 960});
    auto& controller = game.scene().gameController();
    controller.StartGame(game::LevelPath(0, game::LevelPackage::SIMPLE));
    Sight sight;
    std::mutex mutex;
    RowSeen row;
    const auto seen = [&] {
        const std::lock_guard lock(mutex);
        return row;
    };
    std::atomic<int> phase{0};
    std::vector<RowSeen> marks;  // what the row showed at each step, in order
    const auto mark = [&] {
        std::this_thread::sleep_for(300ms);
        marks.push_back(seen());
    };
    std::thread player([&] {
        WaitFor([&] { return sight.Button(game::TubeType::LINE4).has_value(); }, 5s);
        std::this_thread::sleep_for(800ms);
        mark();  // 0: SIMPLE/0 fits
        const Point first = *sight.Button(game::TubeType::LINE4);
        Drag({first.x + 150, first.y}, Sideways(-200));  // along a row that fits
        mark();                                          // 1
        phase = 1;  // the main thread starts BRIDGE/23, six kinds
        WaitFor([&] { return phase == 2; }, 5s);
        std::this_thread::sleep_for(800ms);
        mark();  // 2: a long row, at its start
        Drag({first.x + 150, first.y}, Sideways(-300));
        mark();                                                     // 3: scrolled
        const Point button = *sight.Button(game::TubeType::ANGEL);  // five of them
        // 45 degrees up and to the right, a little flat at first as a hand is, then on to
        // the board.
        Drag(button, {{16, -14}, {30, -30}, {45, -45}, {60, -60}, {60, -300}});
        mark();     // 4: a piece out, the row where it was
        phase = 3;  // the main thread starts BRIDGE/23 again
        WaitFor([&] { return phase == 4; }, 5s);
        std::this_thread::sleep_for(800ms);
        mark();  // 5: back at its start
        WindowGame::Quit();
    });
    game.Run([&](bool) {
        WindowGame::Wake();
        sight.Look(game);
        {
            const std::lock_guard lock(mutex);
            row = LookAtRow(game);
        }
        if (phase == 1 || phase == 3) {
            controller.StartGame(game::LevelPath(23, game::LevelPackage::BRIDGE));
            ++phase;
        }
    });
    player.join();

    ASSERT_EQ(marks.size(), 6u);
    EXPECT_FALSE(marks[0].moreBefore);
    EXPECT_FALSE(marks[0].moreAfter);
    EXPECT_FLOAT_EQ(marks[1].contentX, marks[0].contentX) << "a row that fits moved";
    EXPECT_EQ(marks[1].count, marks[0].count);

    EXPECT_TRUE(marks[2].moreAfter);
    EXPECT_FALSE(marks[2].moreBefore);
    EXPECT_FLOAT_EQ(marks[2].contentX, marks[0].contentX);
    EXPECT_LT(marks[3].contentX, marks[2].contentX - 50.0f) << "a long row did not scroll";
    EXPECT_TRUE(marks[3].moreBefore);
    EXPECT_EQ(marks[3].count, marks[2].count);

    EXPECT_EQ(marks[4].count, marks[3].count - 1) << "the 45-degree drag pulled nothing out";
    EXPECT_FLOAT_EQ(marks[4].contentX, marks[3].contentX) << "the 45-degree drag scrolled";

    EXPECT_FLOAT_EQ(marks[5].contentX, marks[2].contentX) << "the next level kept the scroll";
    EXPECT_FALSE(marks[5].moreBefore);
    EXPECT_TRUE(marks[5].moreAfter);
}

// The first tutorial level: the finger drags from the LINE2 button to its cell. After the
// window is resized the finger follows the new layout; after the piece is laid on a wrong
// cell (the button is gone then) it shows that piece being moved to the step's cell.
TEST(WindowFirstHourTest, TheTutorialFingerFollowsTheLayoutAndAMisplacedPiece) {
    WindowGame game({540, 960});
    auto& controller = game.scene().gameController();
    controller.StartGame(game::LevelPath(0, game::LevelPackage::TUTORIAL));
    Sight sight;
    struct Aim {
        engine::Vec2 screen;
        engine::Vec3 from;
        engine::Vec3 to;
        std::optional<engine::Vec2> button;  // the LINE2 button, screen pixels
        engine::Vec2 target;                 // the step's cell (2, 6) on the screen
        engine::Vec2 wrongCell;              // where the piece is laid wrongly, (5, 2)
    };
    std::mutex mutex;
    Aim now;
    std::atomic<int> phase{0};
    std::vector<Aim> marks;
    const auto mark = [&] {
        std::this_thread::sleep_for(400ms);
        const std::lock_guard lock(mutex);
        marks.push_back(now);
    };
    std::thread player([&] {
        Hand hand(sight);
        WaitFor([&] { return sight.Button(game::TubeType::LINE2).has_value(); }, 5s);
        std::this_thread::sleep_for(1500ms);
        mark();  // 0: at 540 x 960
        phase = 1;
        WaitFor([&] { return phase == 2; }, 5s);
        std::this_thread::sleep_for(500ms);
        mark();  // 1: resized
        hand.Lay(game::TubeType::LINE2, 5, 2);
        std::this_thread::sleep_for(3500ms);  // the stroke under way comes round again
        mark();                               // 2: the piece on a wrong cell
        WindowGame::Quit();
    });
    game.Run([&](bool) {
        WindowGame::Wake();
        sight.Look(game);
        if (phase == 1) {
            SDL_SetWindowSize(game.platform().window(), 720, 1280);
            phase = 2;
        }
        const game::GameMenu* menu = controller.GetGameMenu();
        const game::TutorialController* runner = menu != nullptr ? menu->Tutorial() : nullptr;
        const engine::Camera* camera = game.runtime().mainCamera();
        if (runner == nullptr || camera == nullptr) {
            return;
        }
        Aim aim;
        aim.screen = game.runtime().screenSize();
        aim.from = runner->StrokeFrom();
        aim.to = runner->StrokeTo();
        auto& inventory = game.scene().container().Resolve<game::InventoryManager>();
        for (game::InventoryItemController* item : inventory.UiObjects()) {
            if (item->GetTubeType() == game::TubeType::LINE2) {
                aim.button = item->transform().position().xy();
            }
        }
        aim.target = camera->WorldToScreenPoint({2.0f, 6.0f, 0.0f});
        aim.wrongCell = camera->WorldToScreenPoint({5.0f, 2.0f, 0.0f});
        const std::lock_guard lock(mutex);
        now = aim;
    });
    player.join();

    ASSERT_EQ(marks.size(), 3u);
    const auto near = [](engine::Vec3 a, engine::Vec2 b) {
        return std::abs(a.x - b.x) <= 2.0f && std::abs(a.y - b.y) <= 2.0f;
    };
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "before the resize" : "after the resize");
        ASSERT_TRUE(marks[i].button.has_value());
        EXPECT_TRUE(near(marks[i].from, *marks[i].button))
            << marks[i].from.x << "," << marks[i].from.y << " is not on the button at "
            << marks[i].button->x << "," << marks[i].button->y;
        EXPECT_TRUE(near(marks[i].to, marks[i].target));
    }
    EXPECT_EQ(marks[1].screen, (engine::Vec2{720.0f, 1280.0f}));
    EXPECT_FALSE(marks[2].button.has_value()) << "the only LINE2 is on the board";
    EXPECT_TRUE(near(marks[2].from, marks[2].wrongCell))
        << "the finger does not start at the piece laid on the wrong cell";
    EXPECT_TRUE(near(marks[2].to, marks[2].target));
}

}  // namespace
}  // namespace app::testing
