#include <gtest/gtest.h>

#include "tools/sequence/sequence.hpp"

namespace tools {
namespace {

Candidate WithBits(double bits, std::int32_t decisions = 2) {
    Candidate c;
    c.bits = bits;
    c.decisions = decisions;
    c.lowest = bits;
    c.highest = bits;
    return c;
}

TEST(Sequence, TargetsClimbALineWithARestEveryFewLevelsButNeverAtTheEnd) {
    SequenceOptions options;
    options.count = 11;
    options.from = 2;
    options.to = 12;
    options.firstRest = 4;
    options.restEvery = 3;
    options.restDepth = 1.5;
    const std::vector<double> t = Targets(options);
    ASSERT_EQ(t.size(), 11u);
    EXPECT_DOUBLE_EQ(t[0], 2);
    EXPECT_DOUBLE_EQ(t[3], 5);
    EXPECT_DOUBLE_EQ(t[4], 6 - 1.5);
    EXPECT_DOUBLE_EQ(t[7], 9 - 1.5);
    EXPECT_DOUBLE_EQ(t[10], 12);  // a rest would fall here: the last level is the hardest
}

TEST(Sequence, EachLevelGetsTheNearestCandidateOnce) {
    SequenceOptions options;
    options.count = 3;
    options.from = 2;
    options.to = 6;
    options.firstRest = 99;
    // Out of order and with a spare: 2, 4 and 6 go to their own levels.
    const std::vector<Candidate> pool = {WithBits(6.1), WithBits(9), WithBits(2.2), WithBits(3.9)};
    EXPECT_EQ(Sequence(pool, options, {}), (std::vector<std::size_t>{2, 3, 0}));
    // A pinned candidate goes where it is pinned.
    EXPECT_EQ(Sequence(pool, options, {{2, 1}}), (std::vector<std::size_t>{2, 3, 1}));
    // Too small a pool gives nothing.
    EXPECT_TRUE(Sequence({WithBits(1)}, options, {}).empty());
}

TEST(Sequence, FromTheFourthLevelOnACandidateWithoutADecisionComesLast) {
    SequenceOptions options;
    options.count = 4;
    options.from = 2;
    options.to = 5;
    options.firstRest = 99;
    const std::vector<Candidate> pool = {WithBits(2), WithBits(3), WithBits(4), WithBits(5, 0),
                                         WithBits(7)};
    const auto chosen = Sequence(pool, options, {});
    ASSERT_EQ(chosen.size(), 4u);
    EXPECT_NE(chosen[3], 3u);
}

TEST(Sequence, TunedCandidatesAreAsNearAsTheirReachAllows) {
    SequenceOptions options;
    options.count = 2;
    options.from = 3;
    options.to = 9;
    options.firstRest = 99;
    Candidate wide = WithBits(4);
    wide.highest = 10;  // obstacles taken away bring it up to 10
    const std::vector<Candidate> pool = {WithBits(3), WithBits(6), wide};
    EXPECT_EQ(Sequence(pool, options, {}, true), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(Sequence(pool, options, {}, false), (std::vector<std::size_t>{0, 1}));
}

}  // namespace
}  // namespace tools
