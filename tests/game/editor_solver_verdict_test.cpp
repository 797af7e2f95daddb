/*
 * Runs real solver searches on shipped and hand-made levels and checks the verdict that comes
 * back, its wording and its bookkeeping. The tests hand a level and a key to a SolverVerdict, then
 * poll it as an editor panel would, since the request returns before the report is ready. Later
 * requests on the same object replace earlier ones. The last test leaves a search unfinished on
 * purpose and reads the static counts once the owner is destroyed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <thread>

#include "../engine/storage_test_folder.hpp"
#include "engine/storage/resource_store.hpp"
#include "game/editor/solver_verdict.hpp"
#include "game/level/level_document.hpp"

namespace {

using game::SolverVerdict;

game::TubeLevel Shipped(const std::string& path) {
    const engine::ResourceStore store(TestDisk(),
                                      std::filesystem::path(TRACKLAY_TEST_ASSETS) / "Resources");
    const auto text = store.LoadText("Levels/" + path);
    EXPECT_TRUE(text.has_value()) << path;
    // EXPECT_TRUE records a failure and carries on, so value_or avoids reading an absent text when
    // the level is missing.
    return *game::LevelDocument::Read(text.value_or(""), path);
}

// Polls as the panel does each frame, until the verdict comes (or a minute passes).
const game::rules::SolveReport* Await(SolverVerdict& verdict) {
    // The steady clock keeps the one-minute limit unaffected by changes to the system time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        if (const auto* report = verdict.Poll()) {
            return report;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Null means the time ran out; callers stop on it with ASSERT_NE before they read the report.
    return nullptr;
}

TEST(EditorSolverVerdict, ASolvableBoardIsDescribedWithItsFigures) {
    SolverVerdict verdict;
    verdict.Request(Shipped("SIMPLE/3"), "simple-3");
    EXPECT_EQ(verdict.Key(), "simple-3");
    const auto* report = Await(verdict);
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->solvable);
    EXPECT_FALSE(SolverVerdict::Unsolvable(*report));
    const std::string text = SolverVerdict::Describe(*report);
    // rfind with position 0 can match only at the start, so 0 means the text begins with this
    // prefix.
    EXPECT_EQ(text.rfind("Solvable: ", 0), 0u) << text;
    // A shipped level: one railway.
    EXPECT_NE(text.find("(1 railway, "), std::string::npos) << text;
    EXPECT_NE(text.find("fewest " + std::to_string(report->minPieces) + " pieces"),
              std::string::npos)
        << text;
    EXPECT_FALSE(verdict.Searching());
}

TEST(EditorSolverVerdict, ABoardWithoutItsPiecesOrStationsIsUnsolvable) {
    SolverVerdict verdict;
    game::TubeLevel noPieces = Shipped("SIMPLE/3");
    noPieces.inventory.clear();
    verdict.Request(noPieces, "no-pieces");
    const auto* report = Await(verdict);
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(SolverVerdict::Unsolvable(*report));
    EXPECT_EQ(SolverVerdict::Describe(*report), "Not solvable with these pieces");

    verdict.Request(game::TubeLevel{}, "empty");
    report = Await(verdict);
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(SolverVerdict::Unsolvable(*report));
    // A board with no stations at all is described by the report's own problem text, unlike the
    // fixed sentence for missing pieces.
    EXPECT_EQ(SolverVerdict::Describe(*report), report->problem);
    EXPECT_FALSE(report->problem.empty());
}

TEST(EditorSolverVerdict, ANewBoardReplacesTheSearchAndTheSameBoardIsNotSearchedAgain) {
    SolverVerdict verdict;
    // Boards changing faster than the search: only the last one's verdict counts.
    for (const char* level : {"BRIDGE/22", "SMALL/1", "CROSSROADS/8", "SIMPLE/3"}) {
        verdict.Request(Shipped(level), level);
    }
    const auto* report = Await(verdict);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(verdict.Key(), "SIMPLE/3");
    // Copied out so that the comparison below does not depend on this pointer after another
    // Request.
    const std::uint64_t solutions = report->solutions;
    verdict.Request(Shipped("SIMPLE/3"), "SIMPLE/3");
    // The key matches the verdict already held, so no search starts and Poll answers at once.
    EXPECT_FALSE(verdict.Searching());
    ASSERT_NE(verdict.Poll(), nullptr);
    EXPECT_EQ(verdict.Poll()->solutions, solutions);
}

// A board whose search would go on far longer than any test: an empty board, stations in
// opposite corners and a long inventory, searched with no state budget.
game::TubeLevel Endless() {
    game::TubeLevel level;
    level.stations = {{game::StationType::SIMPLE, {0, 0}, 0},
                      {game::StationType::SIMPLE, {7, 11}, 0}};
    // Twelve rounds of two types give 24 pieces.
    for (int k = 0; k < 12; ++k) {
        for (const game::TubeType type : {game::TubeType::LINE1, game::TubeType::ANGEL}) {
            level.inventory.push_back({type, {0, 0}, 0, game::TubeProjectionType::SIMPLE});
        }
    }
    return level;
}

TEST(EditorSolverVerdict, ASearchStillRunningStopsWithItsOwner) {
    // The count is shared by all instances, so the test compares against its value beforehand.
    const std::size_t cancelled = SolverVerdict::Cancelled();
    {
        game::rules::SolverOptions options;
        options.cap = 1'000'000'000;
        // Both limits are raised so far that the search cannot end early by reaching them.
        options.maxStates = std::numeric_limits<std::size_t>::max();
        SolverVerdict verdict(options);
        verdict.Request(Endless(), "endless");
        ASSERT_TRUE(verdict.Searching());
        EXPECT_EQ(verdict.Poll(), nullptr);
        EXPECT_EQ(SolverVerdict::Running(), 1u);
    }
    // The owner gone, its search was stopped (not left to finish) and waited for.
    EXPECT_EQ(SolverVerdict::Running(), 0u);
    // One more cancellation shows that the search was cut short and did not simply finish.
    EXPECT_EQ(SolverVerdict::Cancelled(), cancelled + 1);
}

}  // namespace
