/*
 * Checks that a ResourceStore finds text assets by path without extension, refuses paths that
 * leave its root, and lists names and folders. SetUp writes the same small tree into a new folder
 * before each test, and the expected results all rest on that tree, so a file added there can
 * change several of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.hpp"
#include "engine/storage/resource_store.hpp"
#include "storage_test_folder.hpp"

namespace {

using Names = std::vector<std::string>;

class ResourceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto& root = tmp_.Path();
        WriteTestFile(root / "Levels/SIMPLE/0.json", "level 0");
        WriteTestFile(root / "Levels/SIMPLE/1.json", "level 1");
        WriteTestFile(root / "Levels/SIMPLE/10.json", "level 10");
        // Looks like the remains of an interrupted write; the listing of this folder must not show
        // it.
        WriteTestFile(root / "Levels/SIMPLE/.0.json.tmp-abc", "half written");
        WriteTestFile(root / "Levels/SIMPLE/extra/x.json", "below");
        WriteTestFile(root / "Levels/HARD/0.json", "hard 0");
        WriteTestFile(root / "Localisation/Localization.csv", "key,en");
        WriteTestFile(root / "Mixed/a.txt", "a txt");
        WriteTestFile(root / "Mixed/a.csv", "a csv");
        WriteTestFile(root / "Mixed/b.txt", "b txt");
        // Makes c.json a folder, so that both loading "Mixed/c" and listing "Mixed" meet a folder
        // with a file's name.
        WriteTestFile(root / "Mixed/c.json/inner.json", "a folder named like a file");
        WriteTestFile(root / "outside.json", "root");
    }

    StorageTestFolder tmp_;
    // Declared after tmp_ because it needs its path. It is built before SetUp writes the tree, so
    // the store has to find files that appear after its construction.
    engine::ResourceStore store_{TestDisk(), tmp_.Path()};
};

TEST_F(ResourceStoreTest, LoadsByPathWithoutExtension) {
    struct Case {
        const char* path;
        std::optional<std::string> text;
    };
    // The last case finds nothing although 0.json exists: a wrong extension is not swapped for the
    // right one.
    const Case cases[] = {
        {"Levels/SIMPLE/1", "level 1"},
        {"Levels/HARD/0", "hard 0"},
        {"Localisation/Localization", "key,en"},
        {"Localisation/Localization.csv", "key,en"},
        {"Mixed/a", "a csv"},  // .csv comes before .txt
        {"Mixed/b", "b txt"},
        {"./Levels/SIMPLE/0", "level 0"},
        {"outside", "root"},
        {"Levels/SIMPLE/2", std::nullopt},
        {"Levels/SIMPLE", std::nullopt},
        {"Mixed/c", std::nullopt},  // a folder is not an asset: said so once
        {"Levels/SIMPLE/0.txt", std::nullopt},
    };
    engine::Log::ClearHistory();
    for (const auto& c : cases) {
        EXPECT_EQ(store_.LoadText(c.path), c.text) << c.path;
    }
    // The one error is for "Mixed/c"; assets that are simply absent give no value and no message.
    EXPECT_EQ(engine::Log::ErrorCount(), 1u);
    EXPECT_TRUE(engine::Log::Contains("c.json: is a folder, not a file"));
}

TEST_F(ResourceStoreTest, RefusesPathsLeavingTheRoot) {
    // Placed beside the root, so a path that got out would really find something. It lies outside
    // the test folder and is therefore removed by hand at the end.
    WriteTestFile(tmp_.Path().parent_path() / "secret.json", "secret");
    const std::string absolute = (tmp_.Path() / "outside").string();
    // The absolute path names a file inside the root and is refused all the same. The length 3
    // keeps the NUL within the last path.
    for (const std::string& path :
         {std::string("../secret"), std::string("Levels/../../secret"), std::string("Levels/.."),
          absolute, std::string("/etc/passwd"), std::string(""), std::string("a\0b", 3)}) {
        engine::Log::ClearHistory();
        EXPECT_EQ(store_.LoadText(path), std::nullopt) << path;
        EXPECT_EQ(engine::Log::ErrorCount(), 1u) << path;
        // An empty path is exempt because for List it means the root itself, while LoadText
        // refuses it.
        EXPECT_TRUE(store_.List(path).empty() || path.empty()) << path;
    }
    std::filesystem::remove(tmp_.Path().parent_path() / "secret.json");
}

TEST_F(ResourceStoreTest, ListsNamesAndFolders) {
    EXPECT_EQ(store_.List("Levels/SIMPLE"), (Names{"0", "1", "10"}));
    // a.csv and a.txt share one entry, and the folder c.json is left out.
    EXPECT_EQ(store_.List("Mixed"), (Names{"a", "b"}));
    EXPECT_EQ(store_.List(""), (Names{"outside"}));
    EXPECT_EQ(store_.List("Levels"), Names{});
    EXPECT_EQ(store_.List("Absent/Folder"), Names{});
    EXPECT_EQ(store_.List("outside.json"), Names{});
    EXPECT_EQ(store_.ListFolders("Levels"), (Names{"HARD", "SIMPLE"}));
    EXPECT_EQ(store_.ListFolders(""), (Names{"Levels", "Localisation", "Mixed"}));
    EXPECT_EQ(store_.ListFolders("Absent"), Names{});
}

}  // namespace
