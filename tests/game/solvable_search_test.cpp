// The solvability check where no thread can be started (the browser): searched a slice a
// frame, going on where the last slice stopped, until it has the answer the whole search
// gives.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "game/level/level_document.hpp"
#include "game/rules/solvable.hpp"
#include "game/solvable/solvable_search.hpp"

namespace game {
namespace {

rules::LevelBoard Shipped(const std::string& package, int number) {
    std::ifstream in(std::string(TRACKLAY_TEST_ASSETS) + "/Resources/Levels/" + package + "/" +
                     std::to_string(number) + ".json");
    std::stringstream text;
    text << in.rdbuf();
    const auto level = LevelDocument::Parse(text.str(), package, nullptr);
    EXPECT_TRUE(level.has_value());
    return rules::LevelBoard::FromLevel(level ? *level : TubeLevel{});
}

TEST(SolvableSearchSliced, GoesOnFrameByFrameToTheWholeSearchsAnswer) {
    // The shipped board whose search is the largest, with one piece of its solution turned.
    const rules::LevelBoard board = Shipped("STATIC", 28);
    std::vector<rules::Placement> laid = board.storedSolution;
    ASSERT_FALSE(laid.empty());
    laid.front().rotate = (laid.front().rotate + 1) % 4;
    rules::SolvableOptions options;
    options.wantLift = true;
    const rules::SolvableAnswer whole = rules::CheckSolvable(board, laid, options);

    SolvableSearch search(false);
    search.Ask(board, laid, options);
    std::optional<rules::SolvableAnswer> answer;
    int frames = 0;
    while (!answer && frames < 10'000) {
        EXPECT_TRUE(search.Searching());
        answer = search.Poll();
        ++frames;
    }
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(search.Searching());
    EXPECT_EQ(search.Slices(), frames);
    EXPECT_EQ(answer->verdict, whole.verdict);
    EXPECT_EQ(answer->lift, whole.lift);
    EXPECT_EQ(answer->states, whole.states);
    EXPECT_FALSE(search.Poll().has_value());  // once
}

TEST(SolvableSearchSliced, ANewQuestionDropsTheOld) {
    const rules::LevelBoard board = Shipped("SIMPLE", 0);
    SolvableSearch search(false);
    std::vector<rules::Placement> spoiled = board.storedSolution;
    spoiled.front().rotate = (spoiled.front().rotate + 1) % 4;
    search.Ask(board, spoiled, {});
    search.Ask(board, {}, {});
    std::optional<rules::SolvableAnswer> answer;
    while (!answer) {
        answer = search.Poll();
    }
    EXPECT_EQ(answer->verdict, rules::SolvableVerdict::Solvable);
}

}  // namespace
}  // namespace game
