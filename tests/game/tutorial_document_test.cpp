/*
 * Checks how TutorialDocument::Parse turns JSON text into tutorial steps: which fields it reads,
 * what absent or null ones become, and which input it refuses. Parse gives either a script or
 * nothing plus an error text, so the tests assert the script before they look inside it. Short
 * literal documents cover the single rules, a parameterised suite holds the refusals, and the last
 * test runs the scripts in the asset folder through the same parser and looks their captions up in
 * the text table.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "../engine/storage_test_folder.hpp"
#include "engine/storage/resource_store.hpp"
#include "game/localization/csv_loader.hpp"
#include "game/tutorial/dto/tutorial_document.hpp"

namespace {

using game::TutorialActionType;
using game::TutorialDocument;

// The string arguments are pasted in as raw JSON, so the caller supplies the braces and quotes;
// action goes in as a bare number because a quoted one is refused.
std::string Step(const std::string& first, int action, const std::string& second,
                 const std::string& condition) {
    return R"({"first":)" + first + R"(,"actionType":)" + std::to_string(action) + R"(,"second":)" +
           second + R"(,"completionCondition":)" + condition + "}";
}

TEST(TutorialDocument, ReadsEveryFieldOfAStep) {
    const std::string text =
        R"({"steps":[)" +
        Step(R"({"objectName":"Inv_LINE2_%LI","movePosition":{"x":0,"y":0,"z":0}})", 1,
             R"({"objectName":null,"movePosition":{"x":2.5,"y":6,"z":0}})",
             R"({"levelCompletion":true,"clickBtn":"HelpBtn","busyPoint":{"x":2,"y":6,"z":0}})") +
        "]}";
    std::string error;
    const auto script = TutorialDocument::Parse(text, "Tutorial/TUTORIAL/0", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps.size(), 1u);
    const game::TutorialStepDto& step = script->steps[0];
    EXPECT_EQ(step.first.objectName, "Inv_LINE2_%LI");
    EXPECT_EQ(step.actionType, TutorialActionType::MOVE);
    // A null objectName reads as no name, which leaves movePosition to give the point.
    EXPECT_FALSE(step.second.objectName);
    EXPECT_FLOAT_EQ(step.second.movePosition.x, 2.5f);
    EXPECT_FLOAT_EQ(step.second.movePosition.y, 6.0f);
    EXPECT_TRUE(step.completionCondition->levelCompletion);
    EXPECT_EQ(step.completionCondition->clickBtn, "HelpBtn");
    EXPECT_EQ(step.completionCondition->busyPoint, (game::Vector3Int{2, 6, 0}));
}

// The first step sets freePoint alone and the second has no condition at all, so each also shows
// the default of what it leaves out: a zero point. A null caption reads as an empty one.
TEST(TutorialDocument, AStepMayCarryACaptionAndACellThatEndsItWhenFree) {
    std::string error;
    const auto script = TutorialDocument::Parse(
        R"({"steps":[{"caption":"$tutorial.giveback","completionCondition":)"
        R"({"freePoint":{"x":5,"y":8,"z":0}}},{"caption":null}]})",
        "t", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps.size(), 2u);
    EXPECT_EQ(script->steps[0].caption, "$tutorial.giveback");
    EXPECT_EQ(script->steps[0].completionCondition->freePoint, (game::Vector3Int{5, 8, 0}));
    EXPECT_EQ(script->steps[0].completionCondition->busyPoint, (game::Vector3Int{0, 0, 0}));
    EXPECT_TRUE(script->steps[1].caption.empty());
    EXPECT_EQ(script->steps[1].completionCondition->freePoint, (game::Vector3Int{0, 0, 0}));
}

TEST(TutorialDocument, MissingKeysKeepTheirDefaultsAndEmptyNamesCountAsNone) {
    std::string error;
    const auto script = TutorialDocument::Parse(
        R"({"steps":[{},{"first":{"objectName":""},"completionCondition":{"clickBtn":null}}]})",
        "t", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps.size(), 2u);
    // One loop serves both steps: {} leaves out everything, while the second gives an empty
    // objectName and a null clickBtn, and both must end up the same. completionCondition is
    // dereferenced unchecked, so the parser has to fill in a default condition even where the key
    // is absent.
    for (const auto& step : script->steps) {
        EXPECT_FALSE(step.first.objectName);
        EXPECT_EQ(step.actionType, TutorialActionType::NONE);
        EXPECT_EQ(step.completionCondition->busyPoint, (game::Vector3Int{0, 0, 0}));
        EXPECT_TRUE(step.completionCondition->clickBtn.empty());
    }
    // A script without steps is readable, whether the list is empty or the key is missing; a steps
    // value that is no list is refused below.
    const auto empty = TutorialDocument::Parse(R"({"steps":[]})", "t", &error);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->steps.empty());
    EXPECT_TRUE(TutorialDocument::Parse("{}", "t", &error));
}

struct BrokenCase {
    const char* text;
    const char* mentions;  // part of the error line besides the file name
};

class TutorialDocumentBroken : public ::testing::TestWithParam<BrokenCase> {};

// The error must carry the given address and the fragment in mentions, and no newline, so that it
// fits one log line.
TEST_P(TutorialDocumentBroken, GivesNothingAndOneLineNamingFileAndStep) {
    std::string error;
    EXPECT_FALSE(TutorialDocument::Parse(GetParam().text, "Tutorial/TUTORIAL/7", &error));
    EXPECT_NE(error.find("Tutorial/TUTORIAL/7"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Steps count from 0, so a bad second entry is reported as step 1. The actionType 4294967297 is
// 2^32 + 1, which would pass as 1, a valid action, if it were cut to 32 bits; 1e300 is a valid
// double but too large for a float coordinate. An x of 9 and a y of 12 are already past the board,
// as are negative values. Text that is not JSON is matched on the address alone, and a caption of
// plain words is refused because it is no key.
INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialDocumentBroken,
    ::testing::Values(
        BrokenCase{"not json", "Tutorial/TUTORIAL/7"}, BrokenCase{"[1,2]", "JSON object"},
        BrokenCase{R"({"steps":{}})", "'steps'"}, BrokenCase{R"({"steps":[1]})", "step 0"},
        BrokenCase{R"({"steps":[{},{"actionType":3}]})", "step 1"},
        BrokenCase{R"({"steps":[{"actionType":-1}]})", "actionType"},
        BrokenCase{R"({"steps":[{"actionType":4294967297}]})", "actionType"},
        BrokenCase{R"({"steps":[{"actionType":"1"}]})", "actionType"},
        BrokenCase{R"({"steps":[{"first":{"objectName":5}}]})", "first"},
        BrokenCase{R"({"steps":[{"first":"HelpBtn"}]})", "'first'"},
        BrokenCase{R"({"steps":[{"second":{"movePosition":{"x":"a"}}}]})", "second.movePosition"},
        BrokenCase{R"({"steps":[{"second":{"movePosition":{"x":1e300}}}]})", "'x'"},
        BrokenCase{R"({"steps":[{"first":{"movePosition":{"x":9,"y":3}}}]})", "off the board"},
        BrokenCase{R"({"steps":[{"first":{"movePosition":{"x":3,"y":-1}}}]})", "off the board"},
        BrokenCase{R"({"steps":[{"completionCondition":{"busyPoint":{"x":9,"y":0,"z":0}}}]})",
                   "busyPoint"},
        BrokenCase{R"({"steps":[{"completionCondition":{"busyPoint":{"x":0,"y":12}}}]})",
                   "off the board"},
        BrokenCase{R"({"steps":[{"completionCondition":{"busyPoint":{"x":1.5}}}]})", "busyPoint"},
        BrokenCase{R"({"steps":[{"completionCondition":{"freePoint":{"x":0,"y":-2}}}]})",
                   "freePoint"},
        BrokenCase{R"({"steps":[{"caption":"Drag it"}]})", "no localisation key"},
        BrokenCase{R"({"steps":[{"caption":7}]})", "caption"},
        BrokenCase{R"({"steps":[{"completionCondition":{"levelCompletion":1}}]})",
                   "levelCompletion"},
        BrokenCase{R"({"steps":[{"completionCondition":{"clickBtn":true}}]})", "clickBtn"},
        BrokenCase{R"({"steps":[{"completionCondition":[]}]})", "completionCondition"}));

// The position (-40, 99) would be refused as off the board if the point had no name.
TEST(TutorialDocument, NamedPointsMayLieAnywhereButOnlyZeroBusyPointMeansNone) {
    std::string error;
    // A named point's position is not used, so it is not checked.
    EXPECT_TRUE(TutorialDocument::Parse(
        R"({"steps":[{"first":{"objectName":"HelpBtn","movePosition":{"x":-40,"y":99}}}]})", "t",
        &error))
        << error;
    // (0, 0, 1) is a test of cell (0, 0); z plays no part in the cell.
    const auto script = TutorialDocument::Parse(
        R"({"steps":[{"completionCondition":{"busyPoint":{"x":0,"y":0,"z":1}}}]})", "t", &error);
    ASSERT_TRUE(script) << error;
}

// For a hundred objects opened inside one another the parser must come back with a message, not
// with an exception.
TEST(TutorialDocument, DeepNestingIsRefused) {
    std::string text = R"({"steps":[{"first":)";
    for (int i = 0; i < 100; ++i) {
        text += R"({"a":)";
    }
    std::string error;
    EXPECT_FALSE(TutorialDocument::Parse(text, "t", &error));
    EXPECT_FALSE(error.empty());
}

TEST(TutorialDocument, EveryShippedScriptReads) {
    const engine::ResourceStore resources(TestDisk(),
                                          std::string(TRACKLAY_TEST_ASSETS) + "/Resources");
    const auto names = resources.List("Tutorial/TUTORIAL");
    // Scripts and tutorial levels are counted against each other, so adding a level without a
    // script fails here.
    EXPECT_EQ(names.size(), resources.List("Levels/TUTORIAL").size());
    game::CSVLoader table;
    ASSERT_TRUE(table.LoadCSV(resources));
    const std::vector<std::unordered_map<std::string, std::string>> languages = {
        table.GetDictionaryValues("en"), table.GetDictionaryValues("ru"),
        table.GetDictionaryValues("fr")};
    for (const std::string& name : names) {
        const std::string address = "Tutorial/TUTORIAL/" + name;
        const auto text = resources.LoadText(address);
        ASSERT_TRUE(text) << address;
        std::string error;
        const auto script = TutorialDocument::Parse(*text, address, &error);
        ASSERT_TRUE(script) << error;
        // Parse accepts an empty list, but a shipped tutorial has to have at least one step.
        EXPECT_FALSE(script->steps.empty()) << address;
        // Every caption is a key of the text table, in every language.
        for (const game::TutorialStepDto& step : script->steps) {
            if (step.caption.empty()) {
                continue;
            }
            for (const auto& language : languages) {
                // Captions keep their leading $, so the table is searched with it; a key whose
                // text is empty counts as missing.
                const auto text = language.find(step.caption);
                EXPECT_TRUE(text != language.end() && !text->second.empty())
                    << address << ": " << step.caption;
            }
        }
    }
}

}  // namespace
