/*
 * Pins down the board enumerations by comparing their extension functions with expected values
 * written out by hand. Directions are checked for vector, opposite, integer value and quarter
 * turns, pieces for length, and projection kinds for whether they may move. Two shared helpers
 * carry the repeated work: one runs a call that must fail and inspects the error, the other takes
 * an enumeration through its names and codes in both directions. The cases hold no common state,
 * so they can run in any order.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/rules/direction.hpp"
#include "game/rules/errors.hpp"
#include "game/rules/map_busy_weight.hpp"
#include "game/rules/position_state.hpp"
#include "game/rules/river_type.hpp"
#include "game/rules/station_type.hpp"
#include "game/rules/stone_type.hpp"
#include "game/rules/tube_projection_type.hpp"
#include "game/rules/tube_state.hpp"
#include "game/rules/tube_type.hpp"

namespace game {
namespace {

using D = Direction;

// One expected row per direction. turned1 to turned3 are the results of one, two and three quarter
// turns from d.
struct DirectionRow {
    D d;
    Vector2Int vector;
    D inverted;
    // Not the enumeration code: DOWN has code 0 but value 1, and PORTAL has code 4 but value 0.
    std::int32_t intValue;
    D turned1, turned2, turned3;
};

// With y up, a positive turn goes counter-clockwise: DOWN, RIGHT, UP, LEFT, then DOWN again. Two
// turns therefore equal the inverse. PORTAL has no heading, so turning or inverting leaves it as
// it is.
constexpr DirectionRow kDirections[] = {
    {D::DOWN, {0, -1}, D::UP, 1, D::RIGHT, D::UP, D::LEFT},
    {D::RIGHT, {1, 0}, D::LEFT, 2, D::UP, D::LEFT, D::DOWN},
    {D::UP, {0, 1}, D::DOWN, 3, D::LEFT, D::DOWN, D::RIGHT},
    {D::LEFT, {-1, 0}, D::RIGHT, 4, D::DOWN, D::RIGHT, D::UP},
    {D::PORTAL, {0, 0}, D::PORTAL, 0, D::PORTAL, D::PORTAL, D::PORTAL},
};

TEST(BoardDirection, EveryMemberFollowsTheTable) {
    for (const auto& row : kDirections) {
        SCOPED_TRACE(DirectionExtension::ToString(row.d));
        EXPECT_EQ(DirectionExtension::GetVector(row.d), row.vector);
        EXPECT_EQ(DirectionExtension::Invert(row.d), row.inverted);
        EXPECT_EQ(DirectionExtension::GetIntValue(row.d), row.intValue);
        EXPECT_EQ(DirectionExtension::Rotate(row.d, 0), row.d);
        EXPECT_EQ(DirectionExtension::Rotate(row.d, 1), row.turned1);
        EXPECT_EQ(DirectionExtension::Rotate(row.d, 2), row.turned2);
        EXPECT_EQ(DirectionExtension::Rotate(row.d, 3), row.turned3);
        EXPECT_EQ(DirectionExtension::Rotate(row.d, 4), row.d);
        // A negative count passes when it is a multiple of four, because its remainder is zero.
        EXPECT_EQ(DirectionExtension::Rotate(row.d, -4), row.d);
        EXPECT_EQ(DirectionExtension::Invert(DirectionExtension::Invert(row.d)), row.d);
        // This holds for PORTAL too, as its zero vector is its own negative.
        EXPECT_EQ(DirectionExtension::GetVector(DirectionExtension::Invert(row.d)),
                  -DirectionExtension::GetVector(row.d));
    }
}

TEST(BoardDirection, RotateEdgeCases) {
    // 7 leaves remainder 3, and three turns from DOWN end at LEFT.
    EXPECT_EQ(DirectionExtension::Rotate(D::DOWN, 7), D::LEFT);
    // The same count of -1 is an error for RIGHT below; PORTAL accepts it because no turn applies
    // to it.
    EXPECT_EQ(DirectionExtension::Rotate(D::PORTAL, -1), D::PORTAL);
    // A negative remainder is refused with a plain error, not the out-of-range one, whose
    // text names the direction and the value (an empty one left "Exception in start: ").
    try {
        // In C++ the remainder takes the sign of the dividend, so -1 % 4 is -1 and not 3.
        DirectionExtension::Rotate(D::RIGHT, -1);
        FAIL() << "Rotate(RIGHT, -1) should fail";
    } catch (const rules::ArgumentOutOfRange&) {
        // This handler stands before the runtime_error one so that the out-of-range kind is told
        // apart even where it could also be caught as a runtime_error.
        FAIL() << "wrong error kind";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "cannot turn RIGHT by -1 quarter turns: rotate must not be negative");
    }
    // -5 leaves remainder -1, so counts below -4 are refused by the same rule.
    EXPECT_THROW(DirectionExtension::Rotate(D::UP, -5), std::runtime_error);
}

// Runs fn and requires an out-of-range error whose parameter name is exactly "tuneType" and whose
// text contains the value in decimal. An exception of another type is not caught here and fails
// the calling test.
template <class Fn>
void ExpectTuneTypeError(Fn fn, std::int64_t value) {
    try {
        fn();
        ADD_FAILURE() << "no error for value " << value;
    } catch (const rules::ArgumentOutOfRange& e) {
        EXPECT_EQ(e.ParamName(), "tuneType");
        EXPECT_NE(std::string(e.what()).find(std::to_string(value)), std::string::npos) << e.what();
    }
}

TEST(BoardDirection, CodesOutsideTheTableFailNamingTuneType) {
    // -1 and 5 lie just outside the valid codes 0 to 4; 1000 is far beyond them.
    for (const std::int32_t code : {-1, 5, 1000}) {
        SCOPED_TRACE(code);
        const auto d = static_cast<D>(code);
        ExpectTuneTypeError([&] { DirectionExtension::GetVector(d); }, code);
        ExpectTuneTypeError([&] { DirectionExtension::Invert(d); }, code);
        ExpectTuneTypeError([&] { DirectionExtension::GetIntValue(d); }, code);
        ExpectTuneTypeError([&] { DirectionExtension::Rotate(d, 1); }, code);
        // A bad direction is reported even with a turn count that would fail by itself.
        ExpectTuneTypeError([&] { DirectionExtension::Rotate(d, -1); }, code);
    }
}

TEST(BoardTubeType, LengthOfEveryPieceAndFailures) {
    // Length is separate from the code: ANGEL has code 5 and BRIDGE 6, yet both have length 1.
    const std::pair<TubeType, std::int32_t> table[] = {
        {TubeType::LINE1, 1}, {TubeType::LINE2, 2}, {TubeType::LINE3, 3},
        {TubeType::LINE4, 4}, {TubeType::ANGEL, 1}, {TubeType::BRIDGE, 1},
    };
    for (const auto& [type, length] : table) {
        EXPECT_EQ(TubeTypeExtension::GetLenght(type), length) << TubeTypeExtension::ToString(type);
    }
    // NONE, a negative code and the first code past the piece kind table.
    for (const std::int32_t code : {0, -1, static_cast<std::int32_t>(rules::kTubeTypeCodes)}) {
        ExpectTuneTypeError([&] { TubeTypeExtension::GetLenght(static_cast<TubeType>(code)); },
                            code);
    }
}

TEST(BoardTubeProjectionType, OnlySimplePiecesMove) {
    EXPECT_FALSE(TubeProjectionTypeExtension::NotMovable(TubeProjectionType::SIMPLE));
    EXPECT_TRUE(TubeProjectionTypeExtension::NotMovable(TubeProjectionType::STATIC));
    EXPECT_TRUE(TubeProjectionTypeExtension::NotMovable(TubeProjectionType::HINT));
    EXPECT_TRUE(TubeProjectionTypeExtension::NotMovable(TubeProjectionType::DECORATE));
    // The nearest codes on either side of the valid range 0 to 3.
    for (const std::int32_t code : {-1, 4}) {
        ExpectTuneTypeError(
            [&] { TubeProjectionTypeExtension::NotMovable(static_cast<TubeProjectionType>(code)); },
            code);
    }
}

// Codes and text forms of every board enumeration: the level file and the dump rely on both.
// `codes`: how many codes the enumeration has (its table may hold more than the rows named).
template <class Ext, class E>
void ExpectNamesAndCodes(std::initializer_list<std::pair<const char*, std::int32_t>> rows,
                         std::size_t codes = 0) {
    // Zero means the rows name the whole enumeration, so their number is the number of codes.
    codes = codes == 0 ? rows.size() : codes;
    std::int32_t highest = -1;
    for (const auto& [name, code] : rows) {
        SCOPED_TRACE(name);
        const auto value = static_cast<E>(code);
        EXPECT_EQ(Ext::ToString(value), name);
        // Must be fatal, since the next line dereferences the result. It leaves only this helper;
        // the caller goes on to the next enumeration.
        ASSERT_TRUE(Ext::Parse(name).has_value());
        EXPECT_EQ(*Ext::Parse(name), value);
        EXPECT_TRUE(Ext::IsDefined(code));
        highest = std::max(highest, code);
    }
    // A member added to an enumeration without a matching row or count here fails on this line.
    EXPECT_EQ(Ext::kNames.size(), codes);
    // Codes run from 0 without gaps, so the last is one less than the count: with 4 codes, 3 is
    // the last and 4 must be undefined.
    highest = static_cast<std::int32_t>(codes) - 1;
    EXPECT_FALSE(Ext::IsDefined(-1));
    EXPECT_FALSE(Ext::IsDefined(highest + 1));
    // A code without a name is written as its decimal number instead of raising an error.
    EXPECT_EQ(Ext::ToString(static_cast<E>(highest + 1)), std::to_string(highest + 1));
    EXPECT_FALSE(Ext::Parse("bogus").has_value());
}

TEST(BoardEnums, MemberNamesAndCodes) {
    ExpectNamesAndCodes<DirectionExtension, Direction>(
        {{"DOWN", 0}, {"RIGHT", 1}, {"UP", 2}, {"LEFT", 3}, {"PORTAL", 4}});
    // The piece kinds: these keep their names and codes; kinds added to the table come after.
    ExpectNamesAndCodes<TubeTypeExtension, TubeType>({{"NONE", 0},
                                                      {"LINE1", 1},
                                                      {"LINE2", 2},
                                                      {"LINE3", 3},
                                                      {"LINE4", 4},
                                                      {"ANGEL", 5},
                                                      {"BRIDGE", 6}},
                                                     rules::kTubeTypeCodes);
    ExpectNamesAndCodes<TubeProjectionTypeExtension, TubeProjectionType>(
        {{"SIMPLE", 0}, {"STATIC", 1}, {"HINT", 2}, {"DECORATE", 3}});
    // Names are compared letter for letter, so the mixed case and the spelling here are part of
    // what is fixed.
    ExpectNamesAndCodes<TubeStateExtension, TubeState>(
        {{"Inventory", 0}, {"Wait", 1}, {"Move", 2}, {"SettedCorrect", 3}, {"SettedWrong", 4}});
    ExpectNamesAndCodes<MapBusyWeightExtension, MapBusyWeight>(
        {{"FREE", 0}, {"RIVER", 1}, {"BRIDGE_ON_RIVER", 2}, {"BUSY", 3}});
    ExpectNamesAndCodes<PositionStateExtension, PositionState>(
        {{"CORRECT", 0}, {"BUSY", 1}, {"RIVER", 2}, {"OUTSIDE_FULL", 3}, {"OUTSIDE_PARTLY", 4}});
    // With a single member, code 1 is already the first undefined one.
    ExpectNamesAndCodes<StationTypeExtension, StationType>({{"SIMPLE", 0}});
    ExpectNamesAndCodes<StoneTypeExtension, StoneType>({{"ROCK", 0}, {"STONE", 1}, {"TREE", 2}});
    ExpectNamesAndCodes<RiverTypeExtension, RiverType>({{"ONE", 0}, {"ANGEL", 1}});
}

}  // namespace
}  // namespace game
