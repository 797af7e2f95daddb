/*
 * Runs short scenario scripts through ScenarioRunner against a headless platform and a small
 * scene, then checks the exit code, the frames played, the input seen and the log. A script goes
 * from Play into Run, whose verbs drive the platform and the runtime, while an InputRecorder in
 * the scene keeps what each frame received. The frame count and the log carry over from one Play
 * to the next within a test, so tests with several runs compare counts before and after or clear
 * the log between cases.
 */
#include "platform/headless/scenario_runner.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/log/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "headless_test_folder.hpp"
#include "platform/headless/headless_platform.hpp"

namespace platform {
namespace {

using engine::InputSnapshot;
using engine::Vec2;

// Keeps the input of every frame it is updated in.
class InputRecorder : public engine::Component {
  public:
    struct Seen {
        std::int64_t frame = 0;
        InputSnapshot input;
    };
    std::vector<Seen> seen;
    // The snapshot is copied, since the runtime's input changes from frame to frame.
    void Update() override { seen.push_back({runtime().time().frameCount, runtime().input()}); }
};

// A 360 x 640 screen with the board camera: 40 pixels per cell, cell (4, 5.5) in the middle.
class ScenarioRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log history is shared by the whole process, so lines from an earlier test could
        // satisfy this one's log checks.
        engine::Log::ClearHistory();
        engine::GameObject& camera = runtime_.scene().CreateObject("Main Camera");
        camera.transform().SetPosition({4.0f, 5.5f, -10.0f});
        camera.AddComponent<engine::Camera>().orthographicSize =
            engine::FitOrthographicSize(360.0f, 640.0f);
        // The scene owns the recorder, so this pointer dangles once the camera object is
        // destroyed.
        recorder_ = &camera.AddComponent<InputRecorder>();
    }

    int Play(const std::string& script) {
        std::istringstream in(script);
        return runner_.Run(in, "test.txt");
    }
    std::int64_t frames() const { return runtime_.time().frameCount; }

    // The runtime uses the platform and the runner uses both, so they are declared in that order
    // and destroyed in reverse.
    HeadlessPlatform platform_{TRACKLAY_TEST_ASSETS, {360.0f, 640.0f}};
    engine::Runtime runtime_{platform_, 1};
    ScenarioRunner runner_{runtime_, platform_};
    InputRecorder* recorder_ = nullptr;
};

TEST_F(ScenarioRunnerTest, PointerVerbsPlayOneFrameEachAtTheCellsScreenPosition) {
    ASSERT_EQ(Play("press 4 5.5\n"
                   "move 5.25 7\n"
                   "release\n"
                   "press-px 10 20\n"
                   "move-px 30 40\n"
                   "release\n"
                   "rclick 0 0\n"
                   "key space\n"),
              ScenarioRunner::kPassed);
    const auto& seen = recorder_->seen;
    ASSERT_EQ(seen.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        // The runtime counts its first frame as 1, so script line i + 1 is seen in frame i + 1.
        EXPECT_EQ(seen[i].frame, i + 1);
    }
    EXPECT_TRUE(seen[0].input.primaryDown);
    EXPECT_EQ(seen[0].input.pointer, (Vec2{180, 320}));
    EXPECT_TRUE(seen[1].input.primaryHeld);
    EXPECT_FALSE(seen[1].input.primaryDown);
    // (5.25 - 4) * 40 + 180 = 230 and (7 - 5.5) * 40 + 320 = 380, with y growing upwards. In the
    // same way cell (0, 0) of the rclick lands at (20, 100).
    EXPECT_EQ(seen[1].input.pointer, (Vec2{230, 380}));
    EXPECT_TRUE(seen[2].input.primaryUp);
    EXPECT_EQ(seen[2].input.pointer, (Vec2{230, 380}));
    EXPECT_TRUE(seen[3].input.primaryDown);
    EXPECT_EQ(seen[3].input.pointer, (Vec2{10, 20}));
    EXPECT_EQ(seen[4].input.pointer, (Vec2{30, 40}));
    EXPECT_TRUE(seen[5].input.primaryUp);
    EXPECT_TRUE(seen[6].input.secondaryDown);
    EXPECT_EQ(seen[6].input.pointer, (Vec2{20, 100}));
    EXPECT_TRUE(seen[7].input.KeyDown("space"));
}

TEST_F(ScenarioRunnerTest, TimePassesInFixedFrames) {
    struct Case {
        const char* line;
        int frames;
    };
    // At 60 frames a second 0.5 s is 30 frames and 1.1 s is 66; 0.01 s is only 0.6 of a frame and
    // still plays one. The lines have no newline at their end, so this also covers a last line
    // without one.
    const Case cases[] = {
        {"frames 0", 0},     {"frames 3", 3},     {"seconds 0.5", 30},
        {"seconds 1.1", 66}, {"seconds 0.01", 1}, {"seconds 0", 0},
    };
    for (const auto& c : cases) {
        const std::int64_t before = frames();
        ASSERT_EQ(Play(c.line), ScenarioRunner::kPassed) << c.line;
        EXPECT_EQ(frames() - before, c.frames) << c.line;
    }
    // The cases add up to 100 frames, so both clocks stand near 1.6667 s; the tolerance leaves
    // room for rounding.
    EXPECT_NEAR(platform_.Now(), runtime_.time().time, 1e-4);
}

TEST_F(ScenarioRunnerTest, CommentsAndBlankLinesAreSkipped) {
    EXPECT_EQ(Play("# a scenario\n"
                   "\n"
                   "   \t\n"
                   "frames 2   # two frames\n"
                   "expect log tube#2\n"),
              ScenarioRunner::kFailed);
    EXPECT_EQ(frames(), 2);
    // A '#' inside a word is not a comment.
    EXPECT_TRUE(engine::Log::Contains("no log line contains \"tube#2\""));
}

TEST_F(ScenarioRunnerTest, ABrokenLineStopsTheRunNamingItsNumberAndText) {
    struct Case {
        const char* line;
        int exit;
        const char* message;
    };
    // kBadScript marks a line that cannot be understood, kFailed a well-formed one that did not
    // hold. The limit of 216000 frames is 3600 s at 60 frames a second, so 216001 and 3601 are the
    // first whole numbers past the two limits. 99999999999 does not fit 32 bits and is reported as
    // no whole number, not as out of range.
    const Case cases[] = {
        {"jump 1 2", ScenarioRunner::kBadScript, "unknown verb \"jump\""},
        {"press 1", ScenarioRunner::kBadScript, "expected 2 arguments, got 1"},
        {"press 1 2 3", ScenarioRunner::kBadScript, "expected 2 arguments, got 3"},
        {"move-px a 2", ScenarioRunner::kBadScript, "not a number: \"a\""},
        {"press 1 nan", ScenarioRunner::kBadScript, "not a number: \"nan\""},
        {"press 1 inf", ScenarioRunner::kBadScript, "not a number: \"inf\""},
        {"press +1 2", ScenarioRunner::kBadScript, "not a number: \"+1\""},
        {"press 0x1 2", ScenarioRunner::kBadScript, "not a number: \"0x1\""},
        {"press 1e999 2", ScenarioRunner::kBadScript, "not a number: \"1e999\""},
        {"press 2. 2,5", ScenarioRunner::kBadScript, "not a number: \"2,5\""},
        {"release now", ScenarioRunner::kBadScript, "expected 0 arguments"},
        {"frames 1.5", ScenarioRunner::kBadScript, "not a whole number"},
        {"frames -1", ScenarioRunner::kBadScript, "frame count outside 0 to 216000"},
        {"frames 216001", ScenarioRunner::kBadScript, "frame count outside 0 to 216000"},
        {"seconds 3601", ScenarioRunner::kBadScript, "seconds outside 0 to 3600"},
        // A byte-order mark past the first line (two scripts pasted together) is shown.
        {"\xEF\xBB\xBF"
         "frames 1",
         ScenarioRunner::kBadScript, "unknown verb \"<U+FEFF byte-order mark>frames\""},
        {"frames 99999999999", ScenarioRunner::kBadScript, "not a whole number"},
        {"seconds -2", ScenarioRunner::kBadScript, "outside"},
        {"key", ScenarioRunner::kBadScript, "missing argument"},
        {"expect", ScenarioRunner::kBadScript, "missing argument"},
        {"expect weather sunny", ScenarioRunner::kBadScript, "unknown expectation \"weather\""},
        {"expect object", ScenarioRunner::kBadScript, "missing argument"},
        {"expect object Nobody Here", ScenarioRunner::kFailed, "no active object \"Nobody Here\""},
        {"expect log never said", ScenarioRunner::kFailed, "no log line contains"},
    };
    for (const auto& c : cases) {
        // Without this, a matching line from an earlier case would hide a missing message.
        engine::Log::ClearHistory();
        const std::int64_t before = frames();
        // The blank line counts, so the tested line is number 3, and only the single frame before
        // it may be played.
        EXPECT_EQ(Play(std::string("frames 1\n\n") + c.line + "\nframes 5\n"), c.exit) << c.line;
        EXPECT_EQ(frames() - before, 1) << c.line << ": the lines after it must not run";
        EXPECT_TRUE(engine::Log::Contains(std::string("test.txt:3: ")))
            << c.line << ": no line number";
        EXPECT_TRUE(engine::Log::Contains(c.message)) << c.line;
        EXPECT_TRUE(engine::Log::Contains(std::string("\"") + c.line + "\"")) << c.line;
    }
}

// Editors that save UTF-8 with a byte-order mark put one before the first verb.
TEST_F(ScenarioRunnerTest, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    // The literal is split because a hex escape takes in as many hex digits as follow, and the f
    // of frames is one.
    EXPECT_EQ(Play("\xEF\xBB\xBF"
                   "frames 2\nframes 1\n"),
              ScenarioRunner::kPassed);
    EXPECT_EQ(frames(), 3);
    EXPECT_EQ(Play("\xEF\xBB\xBF# a comment first\nframes 1\n"), ScenarioRunner::kPassed);
}

// The log keeps only its latest lines: an expectation on a line long gone says so.
TEST_F(ScenarioRunnerTest, ExpectLogSaysWhenEarlierLinesAreNoLongerKept) {
    engine::Log::SetConsole(false);
    engine::Log::Info("said long ago");
    // This many newer lines push the first one out of the history.
    for (std::size_t i = 0; i < engine::Log::kHistoryLines; ++i) {
        engine::Log::Info("later");
    }
    engine::Log::SetConsole(true);
    EXPECT_EQ(Play("expect log said long ago\n"), ScenarioRunner::kFailed);
    EXPECT_TRUE(engine::Log::Contains("earlier ones are no longer kept"));
    engine::Log::ClearHistory();
}

TEST_F(ScenarioRunnerTest, ExpectationsThatHoldLetTheRunGoOn) {
    engine::Log::Info("Level SIMPLE/0 loaded");
    runtime_.scene().CreateObject("Hidden").SetActive(false);
    // Both expectations take the rest of the line, spaces included, as one text.
    EXPECT_EQ(Play("expect log SIMPLE/0 loaded\nexpect object Main Camera\n"),
              ScenarioRunner::kPassed);
    // The object exists but is inactive, and only active ones count.
    EXPECT_EQ(Play("expect object Hidden\n"), ScenarioRunner::kFailed);
}

TEST_F(ScenarioRunnerTest, WorldVerbsNeedACamera) {
    // Cell positions need the camera to become pixels, while press-px takes pixels and works
    // without one. The lack of a camera is a failed run and not a bad script, as the line itself
    // is well formed. recorder_ must not be used after this, since it went with the camera.
    runtime_.scene().Destroy(*runtime_.scene().Find("Main Camera"));
    ASSERT_EQ(Play("frames 1"), ScenarioRunner::kPassed);
    EXPECT_EQ(Play("press 1 1"), ScenarioRunner::kFailed);
    EXPECT_TRUE(engine::Log::Contains("no main camera"));
    EXPECT_EQ(Play("press-px 1 1"), ScenarioRunner::kPassed);
}

TEST_F(ScenarioRunnerTest, AGameQuitEndsTheRunWell) {
    // Verbs live in a map on the runner, so a test can add one for itself. After this one the run
    // stops before the next line and counts as passed, and quit itself plays no frame.
    runner_.verbs()["quit"] = [](ScenarioRunner& r, const ScenarioArgs&) { r.platform().Quit(); };
    EXPECT_EQ(Play("frames 1\nquit\nframes 10\n"), ScenarioRunner::kPassed);
    EXPECT_EQ(frames(), 1);
}

TEST_F(ScenarioRunnerTest, TheGameAddsVerbsExpectationsAndDumpFields) {
    // TextFrom(0) joins the words from the first argument on, so the object is named "Station 1"
    // with its space.
    runner_.verbs()["spawn"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        r.runtime().scene().CreateObject(args.TextFrom(0));
    };
    // The arguments start after the expectation's own name: in "expect objects 2", Integer(0) is
    // 2. That count holds because the camera from SetUp is there beside the spawned object.
    runner_.expectations()["objects"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        args.Require(1);
        if (static_cast<int>(r.runtime().scene().objectCount()) != args.Integer(0)) {
            ScenarioRunner::Fail("wrong object count");
        }
    };
    runner_.AddDumpField(
        [](ScenarioRunner&, nlohmann::ordered_json& out) { out["state"] = "WaitingToStart"; });

    ::testing::internal::CaptureStdout();
    const int exit = Play("spawn Station 1\nframes 2\nexpect objects 2\ndump\nexpect objects 5\n");
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(exit, ScenarioRunner::kFailed);
    EXPECT_TRUE(engine::Log::Contains("test.txt:5: failed: wrong object count"));
    ASSERT_NE(runtime_.scene().Find("Station 1"), nullptr);

    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), '\n');
    EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line";
    const auto dump = nlohmann::json::parse(out);
    EXPECT_EQ(dump["frame"], 2);
    // Two frames are 2 / 60 s, written with six decimals.
    EXPECT_DOUBLE_EQ(dump["time"].get<double>(), 0.033333);
    EXPECT_EQ(dump["objects"], 2);
    EXPECT_EQ(dump["state"], "WaitingToStart");
    // Position 1 is right after the opening brace; ordered_json keeps insertion order, so what is
    // written first stays first.
    EXPECT_EQ(out.find("\"frame\""), 1u) << "engine fields first";
}

TEST_F(ScenarioRunnerTest, ScreenshotsGoWhereTheScriptSays) {
    const testing::TestFolder folder;
    // The shots folder is not made here, so the verb has to create it, and the space in the name
    // shows that the path is read to the end of the line.
    const auto file = folder.path() / "shots" / "a shot.png";
    EXPECT_EQ(Play("frames 1\nscreenshot " + file.string() + "\n"), ScenarioRunner::kPassed);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    // No file can be made under /proc, and that is a failed run, not a bad script.
    EXPECT_EQ(Play("screenshot /proc/no/such/place.png\n"), ScenarioRunner::kFailed);
}

TEST_F(ScenarioRunnerTest, AMissingScriptFileIsABadScript) {
    // A script that cannot be opened ends with the same code as one that cannot be understood.
    EXPECT_EQ(runner_.RunFile("/nonexistent/scenario.txt"), ScenarioRunner::kBadScript);
    EXPECT_TRUE(engine::Log::Contains("Cannot read scenario /nonexistent/scenario.txt"));
}

}  // namespace
}  // namespace platform
