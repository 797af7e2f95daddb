/*
 * Checks how PreferenceStore loads, mends and saves 32-bit integers, on a real folder and on a
 * fake medium. Most tests follow one path: put a document in place, build a store over it, then
 * judge the outcome by the values it returns, by the log and by what is left in storage. A second
 * store over the same place shows what was really saved. The log history is shared, so tests that
 * count or search messages clear it just before the step under test. The fake medium keeps its
 * state in a Shelf owned by the test, which must outlive the stores built over it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/errors.hpp"
#include "engine/log/log.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/storage/text_file.hpp"
#include "storage_test_folder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

// Collects the files the store has kept aside. Only the start of the name is compared, since the
// store picks the rest; rfind from position 0 can match nowhere but at the start. Directory order
// is unspecified, so callers rely on the count, or on the single entry when there is one.
std::vector<fs::path> CorruptCopies(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(PreferenceStore, RoundTripsAcrossInstances) {
    StorageTestFolder tmp;
    {
        PreferenceStore store(TestDisk(), tmp.Path());
        EXPECT_FALSE(store.HasKey("coins"));
        // A key that was never set reads as 0 unless the caller passes another default.
        EXPECT_EQ(store.GetInt("coins"), 0);
        EXPECT_EQ(store.GetInt("coins", -5), -5);
        store.SetInt("zeta", 1);
        store.SetInt("coins", INT32_MAX);
        store.SetInt("alpha", int64_t{INT32_MIN});
        store.SetInt("gone", 7);
        store.DeleteKey("gone");
        // Deleting a key that does not exist must do no harm.
        store.DeleteKey("never-there");
    }
    // The first store is gone by now, so these values can only come from the file.
    PreferenceStore again(TestDisk(), tmp.Path());
    EXPECT_EQ(again.GetInt("zeta"), 1);
    EXPECT_EQ(again.GetInt("coins"), INT32_MAX);
    EXPECT_EQ(again.GetInt("alpha"), INT32_MIN);
    EXPECT_FALSE(again.HasKey("gone"));
    // Keys stay in the order they were first set.
    const std::string text = ReadTestFile(tmp.Path() / "prefs.json");
    // The keys were set as zeta, coins, alpha; a container sorted by name would put alpha first
    // and fail here.
    EXPECT_LT(text.find("zeta"), text.find("coins"));
    EXPECT_LT(text.find("coins"), text.find("alpha"));

    again.DeleteAll();
    EXPECT_FALSE(again.HasKey("zeta"));
    // A fresh store shows that DeleteAll emptied the file too, not just the memory of the store it
    // was called on.
    EXPECT_FALSE(PreferenceStore(TestDisk(), tmp.Path()).HasKey("coins"));
}

TEST(PreferenceStore, RefusesValuesOutside32Bits) {
    StorageTestFolder tmp;
    PreferenceStore store(TestDisk(), tmp.Path());
    store.SetInt("kept", 3);
    // The first two values lie one past each end of the range. The others are 2^32 and 2^32 + 1,
    // which cut down to 32 bits would become 0 and 1 and pass for valid numbers.
    for (const int64_t value :
         {int64_t{INT32_MAX} + 1, int64_t{INT32_MIN} - 1, int64_t{1} << 32, int64_t{4294967297}}) {
        try {
            store.SetInt("big", value);
            FAIL() << "accepted " << value;
        } catch (const engine::ArgumentOutOfRange& e) {
            EXPECT_EQ(e.ParamName(), "value");
        }
        // A refused value must also leave an existing key as it was: "kept" is still 3 below, in
        // memory and after a reload.
        EXPECT_THROW(store.SetInt("kept", value), engine::ArgumentOutOfRange);
    }
    EXPECT_FALSE(store.HasKey("big"));
    EXPECT_EQ(store.GetInt("kept"), 3);
    PreferenceStore reloaded(TestDisk(), tmp.Path());
    EXPECT_FALSE(reloaded.HasKey("big"));
    EXPECT_EQ(reloaded.GetInt("kept"), 3);
}

// One bad value never costs the others: every valid key is kept, each bad one is dropped with
// an error naming it, and the original file is kept aside as it was.
TEST(PreferenceStore, BadValuesAreDroppedOneByOneAndTheOriginalIsKeptAside) {
    using Values = std::map<std::string, int32_t>;
    // Each case gives the file's text, the values that must survive and a piece of the expected
    // message. In the case ending in "coins": 12 the number is dropped although it looks whole,
    // because the text stops right after it and more digits may have followed. In the NUL case
    // {"ok": 1} takes up offsets 0 to 8, so the NUL sits at offset 9.
    const struct {
        std::string content;
        Values kept;
        std::string says;
    } cases[] = {
        {R"({"ok": 1, "VOLUME": true, "balance": 20})",
         {{"ok", 1}, {"balance", 20}},
         R"(dropped "VOLUME": must be a 32-bit integer, got true)"},
        {R"({"ok": 1, "balance": 2147483648})",
         {{"ok", 1}},
         R"(dropped "balance": must be a 32-bit integer, got 2147483648)"},
        {R"({"ok": 1, "coins": -2147483649})", {{"ok", 1}}, "got -2147483649"},
        {R"({"ok": 1, "coins": 4294967297})", {{"ok", 1}}, "got 4294967297"},  // not 1
        {R"({"ok": 1, "coins": "12"})", {{"ok", 1}}, R"(got "12")"},
        {R"({"ok": 1, "coins": 1.5})", {{"ok", 1}}, "got 1.5"},
        {R"({"coins": null, "ok": 1})", {{"ok", 1}}, "got null"},
        {R"({"ok": 1, "coins": {"nested": 1}, "b": 2})", {{"ok", 1}, {"b", 2}}, "got an object"},
        {R"({"ok": 1, "coins": [1, 2], "b": 2})", {{"ok", 1}, {"b", 2}}, "got an array"},
        {"{\"ok\": 1, \"a\":" + std::string(100000, '['), {{"ok", 1}}, "the text breaks off"},
        {R"({"ok": 1, "coins": 12)", {{"ok", 1}}, R"(dropped "coins": cut short)"},
        {R"({"ok": 1} {"coins": 5})", {{"ok", 1}}, "the text breaks off"},
        {std::string(R"({"ok": 1})") + '\0' + R"({"coins": 5})",
         {{"ok", 1}},
         "a NUL byte at offset 9"},
        {"", {}, "the text breaks off"},
        {"[1, 2]", {}, "the top level is not an object"},
        {"7", {}, "the top level is not an object"},
    };
    for (const auto& c : cases) {
        // Cut to 40 characters because one case holds 100000 brackets, which would flood a failure
        // message.
        SCOPED_TRACE(c.content.substr(0, 40));
        // Each case gets its own folder, otherwise copies kept aside by earlier cases would spoil
        // the count below.
        StorageTestFolder tmp;
        const fs::path file = tmp.Path() / "prefs.json";
        WriteTestFile(file, c.content);
        engine::Log::ClearHistory();

        PreferenceStore store(TestDisk(), tmp.Path());
        for (const auto& [key, value] : c.kept) {
            // The default -99 is not among the expected values, so a lost key cannot pass for a
            // kept one.
            EXPECT_EQ(store.GetInt(key, -99), value) << key;
        }
        EXPECT_FALSE(store.HasKey("coins"));
        EXPECT_FALSE(store.HasKey("VOLUME"));
        EXPECT_TRUE(engine::Log::Contains(c.says));
        // Whatever loading logs has to start with the path of the file, so that a message can be
        // traced to it.
        for (const std::string& line : engine::Log::History()) {
            EXPECT_EQ(line.rfind("preferences " + file.string() + ": ", 0), 0u) << line;
        }
        const auto copies = CorruptCopies(tmp.Path());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadTestFile(copies[0]), c.content);
        EXPECT_TRUE(engine::Log::Contains(copies[0].string()));
        // The mended file holds exactly what was kept and reads clean.
        const PreferenceStore::Parsed mended = PreferenceStore::ParseText(ReadTestFile(file));
        EXPECT_TRUE(mended.faults.empty());
        // Both sides are maps, so this compares keys and values and ignores their order in the
        // file.
        EXPECT_EQ(Values(mended.values.begin(), mended.values.end()), c.kept);

        // No case keeps "coins", so this is a real change and shows that the store still saves
        // after mending. The load that follows meets a clean file and so adds no second copy.
        store.SetInt("coins", 5);
        EXPECT_EQ(PreferenceStore(TestDisk(), tmp.Path()).GetInt("coins"), 5);
        EXPECT_EQ(CorruptCopies(tmp.Path()).size(), 1u);
    }
}

TEST(PreferenceStore, RepeatedKeysKeepTheLastValueWithoutComplaint) {
    StorageTestFolder tmp;
    // With "ok" given as 1 and then 3, the later value wins. This counts as neither a fault nor a
    // reason to keep a copy.
    WriteTestFile(tmp.Path() / "prefs.json", R"({"ok": 1, "ok": 3})");
    engine::Log::ClearHistory();
    PreferenceStore store(TestDisk(), tmp.Path());
    EXPECT_EQ(store.GetInt("ok"), 3);
    EXPECT_EQ(engine::Log::ErrorCount(), 0u);
    EXPECT_TRUE(CorruptCopies(tmp.Path()).empty());
}

// A preference file the game cannot read is the player's all the same: it is never replaced.
TEST(PreferenceStore, AFileThatCannotBeReadIsLeftAloneAndNothingIsSaved) {
    StorageTestFolder tmp;
    const fs::path file = tmp.Path() / "prefs.json";
    fs::create_directory(file);  // as root, the one unreadable kind a test can make
    engine::Log::ClearHistory();
    PreferenceStore store(TestDisk(), tmp.Path());
    // With saving off, the changes below live in memory only; the directory standing in for the
    // file must survive them.
    EXPECT_FALSE(store.Saving());
    store.SetInt("coins", 5);
    store.SetInt("level", 1);
    store.DeleteKey("coins");
    EXPECT_EQ(store.GetInt("level"), 1);
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(engine::Log::ErrorCount(), 1u);  // said once
    EXPECT_TRUE(engine::Log::Contains("this run saves no preferences"));
    EXPECT_TRUE(CorruptCopies(tmp.Path()).empty());
    // The one entry left is that directory itself, so the attempted changes left no temporary file
    // either.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.Path()), fs::directory_iterator()), 1);
}

TEST(PreferenceStore, AFileLargerThanAnyRealOneIsMovedAside) {
    StorageTestFolder tmp;
    const fs::path file = tmp.Path() / "prefs.json";
    WriteTestFile(file, "{}");
    // One byte over the limit. Growing the file pads it with zero bytes, so no large text has to
    // be built.
    fs::resize_file(file, engine::kMaxTextFileBytes + 1);
    PreferenceStore store(TestDisk(), tmp.Path());
    // Moving the file aside frees its name, so saving can go on, unlike with a file that cannot be
    // read. No new file appears until something is set.
    EXPECT_TRUE(store.Saving());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(CorruptCopies(tmp.Path()).size(), 1u);
}

TEST(PreferenceStore, TemporaryFilesOfInterruptedWritesAreRemovedAtStart) {
    StorageTestFolder tmp;
    WriteTestFile(tmp.Path() / "prefs.json", R"({"ok": 1})");
    // Both names begin with .prefs.json.tmp-, and whatever follows that makes no difference.
    for (const char* name : {".prefs.json.tmp-a1b2c3", ".prefs.json.tmp-XXXXXX"}) {
        WriteTestFile(tmp.Path() / name, "{\"o");
    }
    // Near misses that must stay: one belongs to another file, the other lacks the leading dot.
    for (const char* name : {".other.txt.tmp-a1b2c3", "prefs.json.tmp-a1b2c3"}) {
        WriteTestFile(tmp.Path() / name, "keep");
    }
    PreferenceStore store(TestDisk(), tmp.Path());
    EXPECT_EQ(store.GetInt("ok"), 1);
    EXPECT_FALSE(fs::exists(tmp.Path() / ".prefs.json.tmp-a1b2c3"));
    EXPECT_FALSE(fs::exists(tmp.Path() / ".prefs.json.tmp-XXXXXX"));
    EXPECT_TRUE(fs::exists(tmp.Path() / ".other.txt.tmp-a1b2c3"));
    EXPECT_TRUE(fs::exists(tmp.Path() / "prefs.json.tmp-a1b2c3"));
}

TEST(PreferenceStore, FailedWriteKeepsTheValueInMemory) {
    StorageTestFolder tmp;
    const fs::path folder = tmp.Path() / "data";
    fs::create_directories(folder);
    PreferenceStore store(TestDisk(), folder);
    store.SetInt("coins", 1);
    fs::remove_all(folder);  // the disk goes away under the game
    engine::Log::ClearHistory();

    store.SetInt("coins", 2);
    EXPECT_EQ(store.GetInt("coins"), 2);
    EXPECT_TRUE(engine::Log::Contains("cannot save preferences"));

    // Once writing works again the next change saves everything held in memory.
    fs::create_directories(folder);
    // Only "level" changes here, yet the reload also finds "coins" at 2, because a save writes all
    // values and not just the changed one.
    store.SetInt("level", 4);
    PreferenceStore reloaded(TestDisk(), folder);
    EXPECT_EQ(reloaded.GetInt("coins"), 2);
    EXPECT_EQ(reloaded.GetInt("level"), 4);
}

TEST(PreferenceStore, InMemoryStoreWritesNothing) {
    auto store = PreferenceStore::InMemory();
    EXPECT_TRUE(store.File().empty());
    store.SetInt("a", -1);
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a"), -1);
    // The range check does not depend on having a file: 2^40 is refused here as well.
    EXPECT_THROW(store.SetInt("a", int64_t{1} << 40), engine::ArgumentOutOfRange);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
}

// A medium in memory, standing in for the browser's local storage.
class MemoryMedium : public engine::PreferenceMedium {
  public:
    // The state lives outside the medium because the store takes ownership of the medium; this way
    // a test can still inspect it and hand it to a second store. The two flags switch failures on
    // and off during a run, and writes counts successful writes only.
    struct Shelf {
        std::optional<std::string> document;
        std::vector<std::string> asides;
        bool unreadable = false;
        bool full = false;
        int writes = 0;
    };
    explicit MemoryMedium(Shelf& shelf) : shelf_(shelf) {}
    std::string Name() const override { return "shelf"; }
    // Unreadable wins even when a document is present. With no document the default Found is
    // returned, which the store takes as a first run.
    Found Read() const override {
        if (shelf_.unreadable) {
            return {Found::Kind::Unreadable, {}, "shelf: switched off"};
        }
        if (!shelf_.document) {
            return {};
        }
        return {Found::Kind::Text, *shelf_.document, {}};
    }
    void Write(const std::string& text) override {
        // Throws before anything is touched, so a failed write changes neither the document nor
        // the count.
        if (shelf_.full) {
            throw std::runtime_error("full");
        }
        shelf_.document = text;
        ++shelf_.writes;
    }
    // Takes the document off the shelf, so a later read finds none, whereas CopyAside leaves it in
    // place.
    std::string MoveAside() override {
        shelf_.asides.push_back(shelf_.document.value_or(""));
        shelf_.document.reset();
        return "shelf.moved";
    }
    std::string CopyAside() override {
        shelf_.asides.push_back(shelf_.document.value_or(""));
        return "shelf.copy";
    }

  private:
    Shelf& shelf_;
};

// The store owns the medium, but the medium only refers to the shelf, so the shelf must outlive
// the returned store.
PreferenceStore OnShelf(MemoryMedium::Shelf& shelf) {
    return PreferenceStore(std::make_unique<MemoryMedium>(shelf));
}

TEST(PreferenceStore, AnotherMediumKeepsTheSameRules) {
    MemoryMedium::Shelf shelf;
    {
        PreferenceStore store = OnShelf(shelf);
        EXPECT_FALSE(store.HasKey("balance"));
        EXPECT_TRUE(store.Saving());
        EXPECT_EQ(shelf.writes, 0) << "a first run writes nothing";
        store.SetInt("balance", 12);
        store.SetInt("balance", 12);
        EXPECT_EQ(shelf.writes, 1) << "an unchanged value is not written again";
        EXPECT_TRUE(store.File().empty());
    }
    // A new store on the same shelf stands for a restart and reads the 12 back from the document.
    EXPECT_EQ(OnShelf(shelf).GetInt("balance"), 12);
}

TEST(PreferenceStore, ABadValueOnAnotherMediumIsDroppedAndTheOriginalKeptWhole) {
    MemoryMedium::Shelf shelf;
    const std::string original = R"({"balance": 12, "wagon_count": "two"})";
    shelf.document = original;
    engine::Log::ClearHistory();
    PreferenceStore store = OnShelf(shelf);
    EXPECT_EQ(store.GetInt("balance"), 12) << "what the player earned stays";
    EXPECT_FALSE(store.HasKey("wagon_count"));
    EXPECT_TRUE(engine::Log::Contains("preferences shelf: dropped \"wagon_count\""));
    // The name is whatever CopyAside returned, passed on to the log so the player's original can
    // be found.
    EXPECT_TRUE(engine::Log::Contains("the original is kept as shelf.copy"));
    ASSERT_EQ(shelf.asides.size(), 1u);
    EXPECT_EQ(shelf.asides[0], original);
    ASSERT_TRUE(shelf.document.has_value());
    EXPECT_EQ(shelf.document->find("wagon_count"), std::string::npos) << "written back clean";
}

TEST(PreferenceStore, AnUnreadableMediumIsLeftAloneForTheRun) {
    MemoryMedium::Shelf shelf;
    shelf.document = R"({"balance": 5})";
    shelf.unreadable = true;
    engine::Log::ClearHistory();
    PreferenceStore store = OnShelf(shelf);
    EXPECT_FALSE(store.Saving());
    // The new value counts for this run only: the store answers 9 while the shelf keeps its 5.
    store.SetInt("balance", 9);
    EXPECT_EQ(store.GetInt("balance"), 9);
    EXPECT_EQ(shelf.writes, 0);
    EXPECT_EQ(*shelf.document, R"({"balance": 5})");
    EXPECT_TRUE(engine::Log::Contains("cannot read preferences shelf: switched off"));
}

TEST(PreferenceStore, AFullMediumKeepsTheValueAndWritesItNextTime) {
    MemoryMedium::Shelf shelf;
    PreferenceStore store = OnShelf(shelf);
    shelf.full = true;
    engine::Log::ClearHistory();
    store.SetInt("balance", 8);
    EXPECT_EQ(store.GetInt("balance"), 8);
    EXPECT_TRUE(engine::Log::Contains("cannot save preferences: full"));
    shelf.full = false;
    // The value equals the one in memory, and an unchanged value is normally not written again.
    // The earlier write failed, though, so the store has to remember that it still owes one.
    store.SetInt("balance", 8);
    ASSERT_TRUE(shelf.document.has_value());
    EXPECT_NE(shelf.document->find("\"balance\": 8"), std::string::npos);
}

}  // namespace
