/*
 * Checks the JSON form of a level in both directions. Write must give one compact line with a
 * fixed key order, and Parse must bring the same level back from it. Reading tolerates reordered,
 * unknown and some absent keys, but a value that is out of range, of the wrong type or required
 * and absent rejects the whole document. Parse hands the fault back through its error argument,
 * while Read reports it as one line in the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.hpp"
#include "game/level/level_document.hpp"

namespace game {
namespace {

// Puts at least one entry in each list and mixes kinds, turns and projections, so a field lost or
// swapped on the way breaks the comparison. The wagon at x -1 covers a negative coordinate.
TubeLevel SampleLevel() {
    TubeLevel level;
    level.inventory = {
        InventoryDto(TubeType::LINE2, {3, 4}, 1, TubeProjectionType::SIMPLE),
        InventoryDto(TubeType::BRIDGE, {5, 6}, 0, TubeProjectionType::STATIC),
        InventoryDto(TubeType::ANGEL, {8, 11}, 3, TubeProjectionType::DECORATE),
    };
    level.stations = {StationDto(StationType::SIMPLE, {0, 0}, 0),
                      StationDto(StationType::SIMPLE, {7, 11}, 2)};
    level.stones = {StonesDto(StoneType::TREE, {2, 2}), StonesDto(StoneType::ROCK, {4, 4})};
    level.trains = {TrainDto(TrainType::SIMPLE, {0, 0}), TrainDto(TrainType::VAGON, {-1, 0})};
    level.portals = {PortalDto({1, 9}, 1), PortalDto({6, 3}, 3)};
    level.rivers = {RiverDto(RiverType::ANGEL, {5, 6}, 2)};
    return level;
}

// The whole text is compared, so renaming or moving a key fails here. The spelling "wight" is part
// of the file format: changing it in the writer would change the format of saved levels.
TEST(LevelFormatDocument, NewLevelIsWrittenWithEveryKeyInOrder) {
    EXPECT_EQ(LevelDocument::Write(TubeLevel{}),
              "{\"wight\":0,\"height\":0,\"levelPackage\":0,\"inventory\":[],\"stations\":[],"
              "\"stones\":[],\"trains\":[],\"portals\":[],\"rivers\":[]}\n");
}

// Each list has its own key order, for instance the turn comes before the station type but after
// the river type. The codes are written as numbers: LINE3 as 3 and HINT as 2.
TEST(LevelFormatDocument, EntryKeysInTheirOrder) {
    TubeLevel level;
    level.inventory = {InventoryDto(TubeType::LINE3, {1, 2}, 3, TubeProjectionType::HINT)};
    level.stations = {StationDto(StationType::SIMPLE, {4, 5}, 1)};
    level.rivers = {RiverDto(RiverType::ONE, {6, 7}, 2)};
    const std::string text = LevelDocument::Write(level);
    EXPECT_NE(text.find("\"inventory\":[{\"position\":{\"x\":1,\"y\":2},\"tubeType\":3,"
                        "\"rotate\":3,\"projection\":2}]"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"stations\":[{\"position\":{\"x\":4,\"y\":5},\"rotate\":1,"
                        "\"stationType\":0}]"),
              std::string::npos)
        << text;
    EXPECT_NE(
        text.find("\"rivers\":[{\"position\":{\"x\":6,\"y\":7},\"riverType\":0,\"rotate\":2}]"),
        std::string::npos)
        << text;
    // find returns the first newline, so its being the final character also proves there is no
    // other one.
    EXPECT_EQ(text.find('\n'), text.size() - 1);
    EXPECT_EQ(text.find(' '), std::string::npos);
}

// Compares the levels and then the texts. The second comparison shows that writing is stable:
// saving a loaded level again does not alter the file.
TEST(LevelFormatDocument, RoundTrip) {
    const TubeLevel level = SampleLevel();
    const std::string text = LevelDocument::Write(level);
    // A null error pointer is allowed for callers that do not want the reason.
    const auto back = LevelDocument::Parse(text, "SIMPLE/0", nullptr);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, level);
    EXPECT_EQ(LevelDocument::Write(*back), text);
}

TEST(LevelFormatDocument, TolerantReading) {
    // Any key order, unknown keys skipped, missing lists empty and missing codes at their
    // defaults, "levelBlock". (A missing cell or turn is named instead: see below.)
    const auto level =
        LevelDocument::Parse(R"({"stones":[{"extra":[1,2],"position":{"y":3,"x":2}}],)"
                             R"("levelBlock":4,"comment":"hand made",)"
                             R"("inventory":[{"tubeType":6,"rotate":1,"position":{"x":4,"y":5}}],)"
                             R"("portals":[{"rotate":0,"position":{"x":1,"y":1}}],"trains":[{}]})",
                             "BRIDGE/1", nullptr);
    ASSERT_TRUE(level.has_value());
    // With no levelPackage present, levelBlock is read in its place, and its code 4 is BRIDGE.
    EXPECT_EQ(level->levelPackage, LevelPackage::BRIDGE);
    ASSERT_EQ(level->stones.size(), 1u);
    // The source gives y before x, so {2, 3} shows that cells are read by key and not by position.
    // The absent stone type falls back to ROCK, and the unknown "extra" array is skipped whole.
    EXPECT_EQ(level->stones[0], StonesDto(StoneType::ROCK, {2, 3}));
    ASSERT_EQ(level->inventory.size(), 1u);
    // Code 6 is the BRIDGE piece, and the absent projection falls back to SIMPLE.
    EXPECT_EQ(level->inventory[0],
              InventoryDto(TubeType::BRIDGE, {4, 5}, 1, TubeProjectionType::SIMPLE));
    EXPECT_EQ(level->portals, std::vector<PortalDto>{PortalDto({1, 1}, 0)});
    EXPECT_EQ(level->trains.size(), 1u) << "a train's cell is never read: it may lack one";
    EXPECT_TRUE(level->stations.empty());
    EXPECT_TRUE(level->rivers.empty());
    // Comparing the optional with a level checks two things at once: an empty optional would
    // differ from a default level.
    EXPECT_EQ(LevelDocument::Parse("{}", "x", nullptr), TubeLevel{});
}

// The two keys disagree on purpose, 4 for BRIDGE and 2 for STATIC. The older key stands first in
// the text, so the result does not come from taking whichever is read first.
TEST(LevelFormatDocument, LevelPackageWinsOverLevelBlock) {
    const auto level =
        LevelDocument::Parse(R"({"levelBlock":4,"levelPackage":2})", "STATIC/0", nullptr);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->levelPackage, LevelPackage::STATIC);
}

// Opens and closes the same number of brackets, so Nested(2) gives {"stones":[[]]}. The text stays
// valid JSON and depth is its sole fault.
std::string Nested(int depth) {
    return R"({"stones":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

// Each document carries a fault that must be named in the error. The same text goes through Parse
// and then Read, so both ways of reporting are held to the same rule.
TEST(LevelFormatDocument, BrokenDocumentsGiveOneErrorLineAndNoLevel) {
    struct Case {
        // Shown as the trace label when a case fails.
        const char* what;
        std::string text;
        // A piece of text the error must contain: a key, a value or a path such as stones[1],
        // enough to find the fault in a large file.
        const char* mentions;
    };
    // The numbers sit at or beyond the edges. 4294967297 is 2 to the power 32 plus 1 and would
    // turn into 1 if it were cut to 32 bits; -2147483649 is one below the smallest 32-bit value.
    // Paths count entries from zero, so stones[1] is the second stone, after a first one that
    // reads well.
    const Case cases[] = {
        {"not JSON", R"({"stones":[)", "level file SIMPLE/7"},
        {"not an object", "[1,2]", "must be a JSON object"},
        {"too deep", Nested(200), "nesting"},
        {"int beyond 32 bits", R"({"portals":[{"position":{"x":4294967297,"y":0}}]})",
         "4294967297"},
        {"negative beyond 32 bits", R"({"wight":-2147483649})", "wight"},
        {"fraction in an int", R"({"portals":[{"position":{"x":1,"y":1},"rotate":1.5}]})",
         "rotate"},
        // The first code past the piece kind table.
        {"unknown tube type",
         R"({"inventory":[{"position":{"x":1,"y":1},"tubeType":)" +
             std::to_string(rules::kTubeTypeCodes) + "}]}",
         "tubeType"},
        {"NONE is no piece", R"({"inventory":[{"position":{"x":1,"y":1},"tubeType":0}]})",
         "tubeType"},
        {"piece without kind", R"({"inventory":[{"position":{"x":1,"y":1}}]})", "tubeType"},
        {"unknown projection",
         R"({"inventory":[{"position":{"x":1,"y":1},"tubeType":1,"rotate":0,"projection":4}]})",
         "projection"},
        {"unknown stone", R"({"stones":[{"position":{"x":1,"y":1},"stoneType":3}]})", "stoneType"},
        {"unknown river", R"({"rivers":[{"position":{"x":1,"y":1},"riverType":-1}]})", "riverType"},
        {"unknown station",
         R"({"stations":[{"position":{"x":1,"y":1},"rotate":0,"stationType":1}]})", "stationType"},
        {"unknown train", R"({"trains":[{"trainType":2}]})", "trainType"},
        {"unknown package", R"({"levelPackage":7})", "levelPackage"},
        {"list not an array", R"({"rivers":{}})", "rivers"},
        {"entry not an object", R"({"stones":[{"position":{"x":1,"y":1},"stoneType":1},3]})",
         "stones[1]"},
        {"position not an object", R"({"portals":[{"position":[1,2]}]})", "position"},
        {"string for an int", R"({"height":"12"})", "height"},
        // A missing cell or turn would put the object at the corner, turned the wrong way.
        {"station without a cell", R"({"stations":[{"rotate":0,"stationType":0}]})",
         "stations[0]: 'position' is missing"},
        {"cell without y", R"({"stones":[{"position":{"x":3},"stoneType":0}]})",
         "stones[0].position: 'y' is missing"},
        {"cell without x", R"({"portals":[{"position":{"y":3},"rotate":0}]})",
         "portals[0].position: 'x' is missing"},
        {"piece without a turn", R"({"inventory":[{"position":{"x":1,"y":1},"tubeType":1}]})",
         "inventory[0]: 'rotate' is missing"},
        {"station without a turn", R"({"stations":[{"position":{"x":1,"y":1}}]})",
         "stations[0]: 'rotate' is missing"},
        {"portal without a turn", R"({"portals":[{"position":{"x":1,"y":1}}]})",
         "portals[0]: 'rotate' is missing"},
        {"river without a turn", R"({"rivers":[{"position":{"x":1,"y":1},"riverType":0}]})",
         "rivers[0]: 'rotate' is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(LevelDocument::Parse(c.text, "SIMPLE/7", &error).has_value());
        // The error must be a single line, so that it also stays a single line in the log.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_NE(error.find("SIMPLE/7"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;

        // The history is emptied just before Read, so the size of 1 below counts lines from this
        // call alone.
        engine::Log::ClearHistory();
        // Taken before the call and compared as a difference, so errors counted by earlier cases
        // do not matter.
        const std::size_t errorsBefore = engine::Log::ErrorCount();
        EXPECT_FALSE(LevelDocument::Read(c.text, "SIMPLE/7").has_value());
        EXPECT_EQ(engine::Log::ErrorCount(), errorsBefore + 1);
        // Stops before back() would be called on an empty history.
        ASSERT_EQ(engine::Log::History().size(), 1u);
        EXPECT_NE(engine::Log::History().back().find("SIMPLE/7"), std::string::npos);
    }
}

TEST(LevelFormatDocument, EntriesAfterAFaultAreNotHalfRead) {
    // The first entries are fine; the fault in a later list still gives no level at all.
    const auto level = LevelDocument::Parse(
        R"({"stones":[{"stoneType":0}],"inventory":[{"tubeType":1}],"rivers":[{"rotate":1e30}]})",
        "SIMPLE/2", nullptr);
    EXPECT_FALSE(level.has_value());
}

}  // namespace
}  // namespace game
