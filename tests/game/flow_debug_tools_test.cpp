#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../engine/storage_test_folder.hpp"
#include "engine/camera/camera.hpp"
#include "engine/log/log.hpp"
#include "engine/render/renderers.hpp"
#include "engine/scene/game_object.hpp"
#include "flow_fixture.hpp"
#include "game/analytics/analytics_service.hpp"
#include "game/camera/camera_controller.hpp"
#include "game/menu/play_screen_layout.hpp"

namespace {

using flow_test::GameSceneTest;

TEST(FlowCameraFit, NineColumnsFillTheWidth) {
    // Nine columns on 1080 px make 120 px a cell. A height of 1920 px then shows 16 cells, and the
    // size is half of that, 8; 2400 px shows 20 cells and gives 10.
    EXPECT_FLOAT_EQ(game::CameraController::FitSize(1080.0f, 1920.0f), 8.0f);
    EXPECT_FLOAT_EQ(game::CameraController::FitSize(1080.0f, 2400.0f), 10.0f);
    EXPECT_FLOAT_EQ(game::CameraController::FitShift(1080.0f, 1920.0f), 0.0f);
}

// On a screen not tall enough for the board between the bars (a square window), the twelve
// rows fill that height: half the visible height is 6 rows times the screen over the room the
// bars leave.
TEST(FlowCameraFit, TwelveRowsFillTheHeightBetweenTheBarsOfASquareScreen) {
    struct Case {
        float w, h, size;
    };
    const Case cases[] = {
        {1080.0f, 1080.0f, 6.0f * 1080.0f / 810.0f},  // bars of 135 px each
        {320.0f, 480.0f, 6.0f * 480.0f / 360.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(game::CameraController::FitSize(c.w, c.h), c.size) << c.w << "x" << c.h;
    }
}

// A screen wider than tall shows the board at full height (but for a thin margin) between
// the side columns, in the middle; where the columns need more room (a nearly square window)
// the board gives it up.
TEST(FlowCameraFit, AWideScreenShowsTheBoardAtFullHeightBetweenTheColumns) {
    struct Case {
        float w, h;
        float boardHeight;
    };
    const Case cases[] = {
        {2402.0f, 1082.0f, 1082.0f - 2.0f * 12.0f * 1082.0f / 1200.0f},  // a phone turned
        {1200.0f, 700.0f, 700.0f - 2.0f * 12.0f * 0.5f},                 // a desktop window
        {1000.0f, 900.0f, (1000.0f - 2.0f * 560.0f * 1000.0f / 2400.0f) * 12.0f / 9.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const game::PlayScreenLayout layout = game::PlayScreenLayout::For({c.w, c.h});
        EXPECT_TRUE(layout.landscape);
        EXPECT_NEAR(layout.board.h, c.boardHeight, 0.01f);
        EXPECT_NEAR(layout.board.Center().x, c.w / 2.0f, 0.01f);
        EXPECT_NEAR(layout.board.Center().y, c.h / 2.0f, 0.01f);
        EXPECT_NEAR(layout.side, (c.w - layout.board.w) / 2.0f, 0.01f);
        EXPECT_FLOAT_EQ(game::CameraController::FitSize(c.w, c.h), 6.0f * c.h / layout.board.h);
        const engine::Vec2 centre = game::CameraController::FitCentre(c.w, c.h);
        EXPECT_FLOAT_EQ(centre.x, 4.0f);
        EXPECT_FLOAT_EQ(centre.y, 5.5f);
    }
}

class FlowSceneTools : public GameSceneTest {};

TEST_F(FlowSceneTools, TheCameraLooksAtTheBoard) {
    Build();
    engine::Camera* camera = runtime_->mainCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject().name(), "Main Camera");
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.0f);
    // The middle of columns 0 to 8 is 4 and of rows 0 to 11 is 5.5.
    EXPECT_EQ(camera->transform().position(), (engine::Vec3{4.0f, 5.5f, -10.0f}));
}

TEST_F(FlowSceneTools, TheDeveloperGridOutlinesEveryCell) {
    setting_.isDebug = true;
    Build();
    engine::GameObject* grid = scene().Find("Grid");
    ASSERT_NE(grid, nullptr);
    const auto lines = grid->GetComponentsInChildren<engine::LineRenderer>();
    // Twelve rows need 13 lines and nine columns need 10, which makes 23.
    ASSERT_EQ(lines.size(), 23u);
    // The first row line runs under row 0, the last column line right of column 8.
    EXPECT_EQ(lines.front()->points.front(), (engine::Vec3{-0.5f, -0.5f, 4.9f}));
    EXPECT_EQ(lines.back()->points.back(), (engine::Vec3{8.5f, 11.5f, 4.9f}));
    EXPECT_FLOAT_EQ(lines.front()->startWidth, 0.05f);
    EXPECT_EQ(lines.front()->startColor.g, 1.0f);
    EXPECT_EQ(lines.front()->startColor.r, 0.0f);
}

TEST(FlowAnalytics, AnUnwritableFileIsReportedOnce) {
    // The log history outlives a single test, so old lines must go before errors are counted.
    engine::Log::ClearHistory();
    game::AnalyticsService analytics(TestDisk(), "/nonexistent-folder/analytics.jsonl");
    analytics.LevelStart(1000);
    analytics.LevelComplete(1000);
    const auto& history = engine::Log::History();
    const auto errors = std::count_if(history.begin(), history.end(), [](const std::string& l) {
        return l.find("Analytics: cannot write") != std::string::npos;
    });
    // Two events fail to be written, yet one error is logged.
    EXPECT_EQ(errors, 1);
}

}  // namespace
