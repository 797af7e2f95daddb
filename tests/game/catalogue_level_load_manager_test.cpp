/*
 * Builds level catalogues from real files in a temporary folder and checks which levels are
 * listed, in what order and in what state. A test writes level files, fills stored_ with progress
 * keys and calls Build, which creates the stores and the manager and initialises it. The helpers
 * then read states and numbers back from the manager. Log history is shared by the whole process,
 * so it is cleared before each test, and several tests rely on its text and error count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../engine/storage_test_folder.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/random.hpp"
#include "engine/log/log.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/storage/resource_store.hpp"
#include "game/base/player_prefs_utils.hpp"
#include "game/level/level_load_manager.hpp"

namespace {

using game::LevelLoadManager;
using game::LevelPackage;
using game::LevelPath;
using game::LevelState;

constexpr LevelState L = LevelState::LOCKED;
constexpr LevelState A = LevelState::ACTIVE;
constexpr LevelState C = LevelState::COMPLETE;

// A resource root and a data folder side by side, a preference folder, and the catalogue.
class CatalogueTest : public ::testing::Test {
  protected:
    std::filesystem::path Resources() const { return tmp_.Path() / "Resources"; }
    std::filesystem::path Data() const { return tmp_.Path() / "data"; }
    std::filesystem::path PrefFolder() const { return tmp_.Path() / "prefs"; }

    // Packaged levels are .json files under Levels and the package name, while AddDataFile takes
    // the full file name because the data folder has no Levels level and uses .txt.
    void AddResourceLevel(const std::string& package, const std::string& name) {
        WriteTestFile(Resources() / "Levels" / package / (name + ".json"), "{}");
    }
    void AddDataFile(const std::string& package, const std::string& fileName) {
        WriteTestFile(Data() / package / fileName, "{}");
    }

    // Can be called again within a test. Keys from stored_ are added to whatever the preference
    // folder already holds, so earlier progress stays unless the folder is removed. Each call
    // destroys the previous manager, so references returned before must no longer be used.
    LevelLoadManager& Build(bool fromResources = true) {
        // The old manager was given the stores by reference, so it goes before they are replaced.
        manager_.reset();
        setting_.loadLevelFromResources = fromResources;
        std::filesystem::create_directories(Resources());
        std::filesystem::create_directories(PrefFolder());
        resources_ = std::make_unique<engine::ResourceStore>(TestDisk(), Resources());
        prefs_ = std::make_unique<engine::PreferenceStore>(TestDisk(), PrefFolder());
        // Progress has to be stored before Initialize, which derives the level states from it.
        for (const auto& [key, value] : stored_) {
            prefs_->SetInt(key, value);
        }
        manager_ = std::make_unique<LevelLoadManager>(setting_, *prefs_, *resources_, Data(),
                                                      random_, "en");
        manager_->Initialize();
        return *manager_;
    }

    std::vector<LevelState> States(LevelPackage package) const {
        std::vector<LevelState> states;
        for (const auto& entry : manager_->Levels().at(package)) {
            states.push_back(entry.State());
        }
        return states;
    }
    std::vector<int> Numbers(LevelPackage package) const {
        std::vector<int> numbers;
        for (const auto& entry : manager_->Levels().at(package)) {
            // Checks in passing that every entry is filed under its own package.
            EXPECT_EQ(entry.LevelPackage(), package);
            numbers.push_back(entry.FileName());
        }
        return numbers;
    }

    void SetUp() override { engine::Log::ClearHistory(); }

    StorageTestFolder tmp_;
    game::GameSetting setting_;
    // A fixed seed makes the random picks the same on every run.
    engine::Random random_{7};
    std::vector<std::pair<std::string, int>> stored_;
    std::unique_ptr<engine::ResourceStore> resources_;
    std::unique_ptr<engine::PreferenceStore> prefs_;
    // Declared last so that it is destroyed first, before the stores it works with and the
    // temporary folder.
    std::unique_ptr<LevelLoadManager> manager_;
};

TEST_F(CatalogueTest, StatesFollowStoredProgress) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> stored;
        std::vector<LevelState> states;
        int firstNotLocked;  // -1: any of the levels
    };
    // A stored 1 means complete. Otherwise a level is active if it is the first or the one before
    // it is complete, and locked if not. In the gap row, 0 and 2 are stored, so 1 and 3 each
    // follow a completed level and both become active, and the lookup returns 1, passing over the
    // completed 0. In the later-level row, 3 is complete but 1 and 2 stay locked because 0 is not.
    const std::vector<Case> cases = {
        {"no progress", {}, {A, L, L, L}, 0},
        {"first complete", {{"SIMPLE_0", 1}}, {C, A, L, L}, 1},
        {"run of two", {{"SIMPLE_0", 1}, {"SIMPLE_1", 1}}, {C, C, A, L}, 2},
        {"gap after a completed level", {{"SIMPLE_0", 1}, {"SIMPLE_2", 1}}, {C, A, C, A}, 1},
        {"later level only", {{"SIMPLE_3", 1}}, {A, L, L, C}, 0},
        {"other package's key", {{"STATIC_0", 1}}, {A, L, L, L}, 0},
        {"all complete",
         {{"SIMPLE_0", 1}, {"SIMPLE_1", 1}, {"SIMPLE_2", 1}, {"SIMPLE_3", 1}},
         {C, C, C, C},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Build only adds keys, so without this the progress of one case would leak into the next.
        std::filesystem::remove_all(tmp_.Path());
        for (int n = 0; n < 4; ++n) {
            AddResourceLevel("SIMPLE", std::to_string(n));
        }
        stored_ = c.stored;
        LevelLoadManager& manager = Build();
        EXPECT_EQ(States(LevelPackage::SIMPLE), c.states);
        const auto next = manager.FindFirstNotLocked(LevelPackage::SIMPLE);
        ASSERT_TRUE(next.has_value());
        if (c.firstNotLocked >= 0) {
            EXPECT_EQ(next->FileName(), c.firstNotLocked);
        } else {
            EXPECT_GE(next->FileName(), 0);
            EXPECT_LE(next->FileName(), 3);
        }
    }
}

TEST_F(CatalogueTest, AllCompletePicksEveryLevelAtRandomAndNothingBeyond) {
    for (int n = 0; n < 3; ++n) {
        AddResourceLevel("BRIDGE", std::to_string(n));
        stored_.emplace_back("BRIDGE_" + std::to_string(n), 1);
    }
    LevelLoadManager& manager = Build();
    std::set<int> seen;
    // With three levels and 200 draws, an even pick would practically never leave one out, so a
    // missing number means the pick is skewed.
    for (int i = 0; i < 200; ++i) {
        seen.insert(manager.FindFirstNotLocked(LevelPackage::BRIDGE)->FileName());
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(CatalogueTest, EveryPackageHasAListAndEmptyOnesGiveNone) {
    AddResourceLevel("SIMPLE", "0");
    LevelLoadManager& manager = Build();
    // A package without levels still has an entry with an empty list, so looking it up is valid.
    ASSERT_EQ(manager.Levels().size(), 7u);
    for (const auto& [package, list] : manager.Levels()) {
        EXPECT_EQ(list.size(), package == LevelPackage::SIMPLE ? 1u : 0u);
    }
    EXPECT_FALSE(manager.FindFirstNotLocked(LevelPackage::SMALL).has_value());
    EXPECT_TRUE(engine::Log::Contains("LevelLoadManager Initialize complete"));
}

// Each level's state lines are the game's own, but at every start they are hundreds of lines:
// written only when debug lines are asked for.
TEST_F(CatalogueTest, PerLevelLinesOnlyWithDebugLines) {
    AddResourceLevel("SIMPLE", "0");
    AddResourceLevel("SIMPLE", "1");
    stored_ = {{"SIMPLE_0", 1}};
    // SIMPLE_0 is stored as complete, and SIMPLE_1 has no key but follows it, so the lines cover
    // both a stored and a derived state.
    const std::vector<std::string> lines = {"SIMPLE_0 COMPLETE 0", "0 COMPLETE",
                                            "SIMPLE_1 isPreviewsComplete True 1", "1 ACTIVE"};
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug lines on" : "debug lines off");
        engine::Log::ClearHistory();
        engine::Log::SetDebug(debug);
        Build();
        // The flag is global to the log, so it is turned off straight after the build and does not
        // reach later tests.
        engine::Log::SetDebug(false);
        for (const std::string& line : lines) {
            EXPECT_EQ(engine::Log::Contains(line), debug) << line;
        }
        EXPECT_TRUE(engine::Log::Contains("LevelLoadManager Initialize complete"));
    }
}

// The store lists "0, 1, 10, 11, 12, 2, ..."; states must come out in play order.
TEST_F(CatalogueTest, LevelsAreOrderedAndDerivedByNumber) {
    for (int n = 0; n <= 12; ++n) {
        AddResourceLevel("PORTAL", std::to_string(n));
    }
    stored_ = {{"PORTAL_0", 1}, {"PORTAL_1", 1}};
    Build();
    std::vector<int> expected;
    std::vector<LevelState> states;
    for (int n = 0; n <= 12; ++n) {
        expected.push_back(n);
        // Only 0 and 1 are complete, so 2 is the active one. If states were derived in the store's
        // order, 10 would follow 1 and become active in its place.
        states.push_back(n < 2 ? C : (n == 2 ? A : L));
    }
    EXPECT_EQ(Numbers(LevelPackage::PORTAL), expected);
    EXPECT_EQ(States(LevelPackage::PORTAL), states);
    EXPECT_EQ(manager_->FindFirstNotLocked(LevelPackage::PORTAL)->FileName(), 2);
}

TEST_F(CatalogueTest, StrayResourceNamesAreSkippedWithAnErrorNamingThem) {
    // Only plain decimal numbers count as level names. "01" would otherwise be a second level 1,
    // and 2147483648 is one more than a 32-bit integer can hold.
    for (const char* name : {"0", "1", "abc", "3a", "01", "-1", "+2", "2147483648"}) {
        AddResourceLevel("STATIC", name);
    }
    AddResourceLevel("TUTORIAL", "0");
    Build();
    EXPECT_EQ(Numbers(LevelPackage::STATIC), (std::vector<int>{0, 1}));
    EXPECT_EQ(States(LevelPackage::STATIC), (std::vector<LevelState>{A, L}));
    EXPECT_EQ(Numbers(LevelPackage::TUTORIAL), (std::vector<int>{0}));
    for (const char* name : {"abc", "3a", "01", "-1", "+2", "2147483648"}) {
        // The closing quote makes the search match the end of the name, so a longer name that
        // starts the same way does not count.
        EXPECT_TRUE(engine::Log::Contains(std::string("Levels/STATIC/") + name + "\"")) << name;
    }
    EXPECT_EQ(engine::Log::ErrorCount(), 6u);
}

TEST_F(CatalogueTest, DataFolderListsTxtFilesAndMissingFoldersAreEmpty) {
    // notes.md and 3.json are passed over without an error because of their extension. draft.txt
    // has the right one but no number, so it is reported.
    for (const char* file : {"0.txt", "2.txt", "1.txt", "10.txt", "notes.md", "3.json"}) {
        AddDataFile("SIMPLE", file);
    }
    AddDataFile("SIMPLE", "draft.txt");
    std::filesystem::create_directories(Data() / "SIMPLE" / "7.txt");  // a folder, not a level
    AddResourceLevel("SIMPLE", "5");  // the packaged store is not looked at
    stored_ = {{"SIMPLE_0", 1}};
    LevelLoadManager& manager = Build(/*fromResources=*/false);
    EXPECT_EQ(Numbers(LevelPackage::SIMPLE), (std::vector<int>{0, 1, 2, 10}));
    EXPECT_EQ(States(LevelPackage::SIMPLE), (std::vector<LevelState>{C, A, L, L}));
    EXPECT_TRUE(manager.Levels().at(LevelPackage::BRIDGE).empty());
    EXPECT_TRUE(engine::Log::Contains("draft\""));
    EXPECT_TRUE(engine::Log::Contains("7.txt\": not a regular file"));
    // The stray name and the folder; missing package folders are no error.
    EXPECT_EQ(engine::Log::ErrorCount(), 2u);
    EXPECT_TRUE(engine::Log::Contains("LevelLoadManager Initialize complete"));
}

TEST_F(CatalogueTest, CorruptStoredStateIsDerivedInstead) {
    for (int n = 0; n < 3; ++n) {
        AddResourceLevel("SIMPLE", std::to_string(n));
    }
    // 7 is not a valid stored state, so SIMPLE_1 counts as having none: it is active because 0 is
    // complete, and 2 stays locked because 1 is not.
    stored_ = {{"SIMPLE_0", 1}, {"SIMPLE_1", 7}};
    Build();
    EXPECT_EQ(States(LevelPackage::SIMPLE), (std::vector<LevelState>{C, A, L}));
    EXPECT_TRUE(engine::Log::Contains("SIMPLE_1 holds 7"));
}

TEST_F(CatalogueTest, CompleteStoresAtOnceAndMarksTheEntry) {
    for (int n = 0; n < 3; ++n) {
        AddResourceLevel("STATIC", std::to_string(n));
    }
    LevelLoadManager& manager = Build();
    manager.Complete(LevelPath(2, LevelPackage::STATIC));
    EXPECT_EQ(States(LevelPackage::STATIC), (std::vector<LevelState>{A, L, C}));
    // A second store opened on the same folder can only see what is already on disk, which proves
    // that Complete saved the value and did not just keep it in memory.
    EXPECT_EQ(engine::PreferenceStore(TestDisk(), PrefFolder()).GetInt("STATIC_2", 0), 1);
    EXPECT_EQ(manager.FindFirstNotLocked(LevelPackage::STATIC)->FileName(), 0);

    manager.Complete(LevelPath(0, LevelPackage::STATIC));
    manager.Complete(LevelPath(1, LevelPackage::STATIC));
    // After the last level the package offers one of its own levels, never a missing one.
    for (int i = 0; i < 20; ++i) {
        EXPECT_LE(manager.FindFirstNotLocked(LevelPackage::STATIC)->FileName(), 2);
    }

    // A rebuilt catalogue reads the same progress.
    Build();
    // stored_ is empty in this test, so these states can come only from the keys that Complete
    // wrote.
    EXPECT_EQ(States(LevelPackage::STATIC), (std::vector<LevelState>{C, C, C}));
}

TEST_F(CatalogueTest, CompleteOfAnUnlistedLevelFailsAfterStoringTheKey) {
    AddResourceLevel("SIMPLE", "0");
    LevelLoadManager& manager = Build();
    EXPECT_THROW(manager.Complete(LevelPath(LevelPath::kNewLevelNumber, LevelPackage::SIMPLE)),
                 engine::IndexError);
    EXPECT_THROW(manager.Complete(LevelPath(4, LevelPackage::SIMPLE)), engine::IndexError);
    // The key is written before the entry is looked up, so it remains even though the call threw.
    EXPECT_EQ(prefs_->GetInt("SIMPLE_4", 0), 1);
    EXPECT_EQ(States(LevelPackage::SIMPLE), (std::vector<LevelState>{A}));
}

TEST(PlayerPrefsUtilsTest, KeysAreThePackageTextForm) {
    EXPECT_EQ(game::PlayerPrefsUtils::LevelKey(LevelPath(3, LevelPackage::SIMPLE)), "SIMPLE_3");
    EXPECT_EQ(game::PlayerPrefsUtils::LevelKey(LevelPackage::CROSSROADS, 12), "CROSSROADS_12");
    // The purchase key has no number, so it cannot clash with a level key such as BRIDGE_0.
    EXPECT_EQ(game::PlayerPrefsUtils::PurchasePackageKey(LevelPackage::BRIDGE), "BRIDGE");
}

}  // namespace
