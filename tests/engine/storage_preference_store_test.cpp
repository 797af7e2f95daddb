/*
 * Exercises PreferenceStore through its public calls and checks three things: what it holds in
 * memory, what reaches the stored document and what goes to the log. A typical case prepares or
 * damages a document, builds a store over it, changes some values, then opens another store on the
 * same folder or shelf to see what was really saved. The log history outlives a single case, so
 * cases that count or search messages clear it just before the step they watch. The later cases
 * put two writers on one document and follow batches, the lock file, merged sums and the
 * listeners.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/errors.hpp"
#include "engine/log/log.hpp"
#include "engine/storage/memory_storage.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/storage/text_file.hpp"
#include "preference_shelf.hpp"
#include "storage_test_folder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

// Searching backwards from position 0 can match only at the very start, so this is a prefix test;
// whatever follows the dash is left open. A directory is listed in no particular order, so callers
// should look at the count, or at the one entry when there is exactly one.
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
        // A missing key is no error: it reads as 0, or as the default the caller passes.
        EXPECT_FALSE(store.HasKey("coins"));
        EXPECT_EQ(store.GetInt("coins"), 0);
        EXPECT_EQ(store.GetInt("coins", -5), -5);
        // The keys are set in reverse alphabetical order (zeta, coins, alpha), so a store that
        // sorted them on writing would fail the position checks below.
        store.SetInt("zeta", 1);
        // Both ends of the 32-bit range are legal values and have to survive the trip through text
        // unchanged.
        store.SetInt("coins", INT32_MAX);
        store.SetInt("alpha", int64_t{INT32_MIN});
        store.SetInt("gone", 7);
        store.DeleteKey("gone");
        // Deleting a key that was never set has to pass quietly.
        store.DeleteKey("never-there");
    }
    // The first store is gone by now, so what this one knows can come only from the file.
    PreferenceStore again(TestDisk(), tmp.Path());
    EXPECT_EQ(again.GetInt("zeta"), 1);
    EXPECT_EQ(again.GetInt("coins"), INT32_MAX);
    EXPECT_EQ(again.GetInt("alpha"), INT32_MIN);
    EXPECT_FALSE(again.HasKey("gone"));
    // Keys stay in the order they were first set.
    const std::string text = ReadTestFile(tmp.Path() / "prefs.json");
    EXPECT_LT(text.find("zeta"), text.find("coins"));
    EXPECT_LT(text.find("coins"), text.find("alpha"));

    again.DeleteAll();
    EXPECT_FALSE(again.HasKey("zeta"));
    // A third store on the folder shows that DeleteAll reached the file and did not just empty the
    // memory of the store it was called on.
    EXPECT_FALSE(PreferenceStore(TestDisk(), tmp.Path()).HasKey("coins"));
}

TEST(PreferenceStore, RefusesValuesOutside32Bits) {
    StorageTestFolder tmp;
    PreferenceStore store(TestDisk(), tmp.Path());
    store.SetInt("kept", 3);
    // One step past each end of the range, then two values that would look harmless if cut to 32
    // bits: 4294967296 would become 0 and 4294967297 would become 1.
    for (const int64_t value :
         {int64_t{INT32_MAX} + 1, int64_t{INT32_MIN} - 1, int64_t{1} << 32, int64_t{4294967297}}) {
        try {
            store.SetInt("big", value);
            FAIL() << "accepted " << value;
        } catch (const engine::ArgumentOutOfRange& e) {
            EXPECT_EQ(e.ParamName(), "value");
        }
        // The range check has to come before the old value is touched: "kept" must still read 3
        // afterwards, both here and in the reloaded store.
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
    // In each row, content is the whole file, kept is the exact set of values that must survive
    // loading, and says is a piece of the expected log message. A number at the very end of a
    // broken text is dropped too, since a 12 with nothing after it may be the start of a longer
    // number. The row with 100000 open brackets must end as an ordinary fault, however deep the
    // nesting.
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
        {"", {}, "the text breaks off"},
        {"[1, 2]", {}, "the top level is not an object"},
        {"7", {}, "the top level is not an object"},
    };
    for (const auto& c : cases) {
        // One row is over 100000 characters long, so only its beginning goes into a failure
        // message.
        SCOPED_TRACE(c.content.substr(0, 40));
        StorageTestFolder tmp;
        const fs::path file = tmp.Path() / "prefs.json";
        WriteTestFile(file, c.content);
        // Without this, a message left by an earlier row could satisfy the search for this row's
        // text.
        engine::Log::ClearHistory();

        PreferenceStore store(TestDisk(), tmp.Path());
        for (const auto& [key, value] : c.kept) {
            // No row holds -99, so a key that was lost cannot pass for one that was kept.
            EXPECT_EQ(store.GetInt(key, -99), value) << key;
        }
        // Wherever a row contains one of these two keys its value is bad, so neither may exist
        // after loading, not even as 0.
        EXPECT_FALSE(store.HasKey("coins"));
        EXPECT_FALSE(store.HasKey("VOLUME"));
        EXPECT_TRUE(engine::Log::Contains(c.says));
        for (const std::string& line : engine::Log::History()) {
            // Again a prefix test: each line logged during the start has to open with the path of
            // the file it is about.
            EXPECT_EQ(line.rfind("preferences " + file.string() + ": ", 0), 0u) << line;
        }
        const auto copies = CorruptCopies(tmp.Path());
        // This has to be an ASSERT, because the lines below read copies[0], which does not exist
        // in an empty list.
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadTestFile(copies[0]), c.content);
        EXPECT_TRUE(engine::Log::Contains(copies[0].string()));
        // The mended file holds exactly what was kept and reads clean.
        const PreferenceStore::Parsed mended = PreferenceStore::ParseText(ReadTestFile(file));
        EXPECT_TRUE(mended.faults.empty());
        // The parsed values are a list of pairs; turning them into a map compares keys and values
        // without regard to their order.
        EXPECT_EQ(Values(mended.values.begin(), mended.values.end()), c.kept);

        // After the mending the store works as usual: the new value is saved, and the next start
        // finds nothing wrong, so there is still one copy and not two.
        store.SetInt("coins", 5);
        EXPECT_EQ(PreferenceStore(TestDisk(), tmp.Path()).GetInt("coins"), 5);
        EXPECT_EQ(CorruptCopies(tmp.Path()).size(), 1u);
    }
}

TEST(PreferenceStore, RepeatedKeysKeepTheLastValueWithoutComplaint) {
    StorageTestFolder tmp;
    // Both values are valid, so position decides: 3 comes after 1 and wins. Unlike a bad value, a
    // repeat is not a fault, so no error is logged and no copy is set aside.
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
    // A folder under the file's name cannot be read as text by anyone, whereas permission bits
    // would not stop root.
    fs::create_directory(file);  // as root, the one unreadable kind a test can make
    engine::Log::ClearHistory();
    PreferenceStore store(TestDisk(), tmp.Path());
    // The store stops saving but still works as a store in memory: the changes below are accepted
    // and can be read back.
    EXPECT_FALSE(store.Saving());
    store.SetInt("coins", 5);
    store.SetInt("level", 1);
    store.DeleteKey("coins");
    EXPECT_EQ(store.GetInt("level"), 1);
    EXPECT_TRUE(fs::is_directory(file));
    // The history was cleared before the store was built, so this one error covers the start and
    // all three changes after it.
    EXPECT_EQ(engine::Log::ErrorCount(), 1u);  // said once
    EXPECT_TRUE(engine::Log::Contains("nothing is saved until it can be read"));
    EXPECT_TRUE(CorruptCopies(tmp.Path()).empty());
    // Nothing but the data folder's lock file beside it.
    for (const auto& entry : fs::directory_iterator(tmp.Path())) {
        // A temporary file or a replacement document left in the folder would fail here.
        EXPECT_TRUE(entry.path() == file || entry.path().filename() == "tracklay.lock")
            << entry.path();
    }
}

TEST(PreferenceStore, AFileLargerThanAnyRealOneIsMovedAside) {
    StorageTestFolder tmp;
    const fs::path file = tmp.Path() / "prefs.json";
    WriteTestFile(file, "{}");
    // Growing the file this way puts it one byte over the limit without having to build a text of
    // that size in memory.
    fs::resize_file(file, engine::kMaxTextFileBytes + 1);
    PreferenceStore store(TestDisk(), tmp.Path());
    // Here the file is moved, not left in place as an unreadable one is. Its name is free again,
    // so saving stays on, and no new file appears until something changes.
    EXPECT_TRUE(store.Saving());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(CorruptCopies(tmp.Path()).size(), 1u);
}

TEST(PreferenceStore, TemporaryFilesOfInterruptedWritesAreRemovedAtStart) {
    StorageTestFolder tmp;
    WriteTestFile(tmp.Path() / "prefs.json", R"({"ok": 1})");
    // The leading dot, the full file name and ".tmp-" together mark a leftover of this store's own
    // writes. Both begin a document and break off, so neither may be taken for the real one.
    for (const char* name : {".prefs.json.tmp-a1b2c3", ".prefs.json.tmp-XXXXXX"}) {
        WriteTestFile(tmp.Path() / name, "{\"o");
    }
    // Near misses that have to stay: the first belongs to another file, and the second lacks the
    // leading dot.
    for (const char* name : {".other.txt.tmp-a1b2c3", "prefs.json.tmp-a1b2c3"}) {
        WriteTestFile(tmp.Path() / name, "keep");
    }
    // Building the store is enough to clear the leftovers; no save is needed.
    PreferenceStore store(TestDisk(), tmp.Path());
    EXPECT_EQ(store.GetInt("ok"), 1);
    EXPECT_FALSE(fs::exists(tmp.Path() / ".prefs.json.tmp-a1b2c3"));
    EXPECT_FALSE(fs::exists(tmp.Path() / ".prefs.json.tmp-XXXXXX"));
    EXPECT_TRUE(fs::exists(tmp.Path() / ".other.txt.tmp-a1b2c3"));
    EXPECT_TRUE(fs::exists(tmp.Path() / "prefs.json.tmp-a1b2c3"));
}

TEST(PreferenceStore, FailedWriteKeepsTheValueInMemory) {
    StorageTestFolder tmp;
    // A folder inside the temporary one, so that the test can remove it and make it again while
    // tmp itself stays.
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
    store.SetInt("level", 4);
    PreferenceStore reloaded(TestDisk(), folder);
    // The old file went away with the folder, so 2 can be here only if the later save wrote
    // "coins" from memory along with "level".
    EXPECT_EQ(reloaded.GetInt("coins"), 2);
    EXPECT_EQ(reloaded.GetInt("level"), 4);
}

TEST(PreferenceStore, InMemoryStoreWritesNothing) {
    auto store = PreferenceStore::InMemory();
    // An empty path is how a store without a file answers.
    EXPECT_TRUE(store.File().empty());
    store.SetInt("a", -1);
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a"), -1);
    // The 32-bit rule belongs to the store and not to the file format, so it holds even when
    // nothing is ever written.
    EXPECT_THROW(store.SetInt("a", int64_t{1} << 40), engine::ArgumentOutOfRange);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
}

TEST(PreferenceStore, AnotherMediumKeepsTheSameRules) {
    // The shelf stands in for the disk. It is declared outside the inner block so that its
    // document and write count outlive the first store.
    ShelfMedium::Shelf shelf;
    {
        PreferenceStore store = OnShelf(shelf);
        EXPECT_FALSE(store.HasKey("balance"));
        // A missing document means a first run, not a failure, so saving stays on.
        EXPECT_TRUE(store.Saving());
        EXPECT_EQ(shelf.writes, 0) << "a first run writes nothing";
        store.SetInt("balance", 12);
        store.SetInt("balance", 12);
        EXPECT_EQ(shelf.writes, 1) << "an unchanged value is not written again";
        EXPECT_TRUE(store.File().empty());
    }
    // The new store starts from the shelf's document alone, so 12 must have been written there.
    EXPECT_EQ(OnShelf(shelf).GetInt("balance"), 12);
}

TEST(PreferenceStore, ABadValueOnAnotherMediumIsDroppedAndTheOriginalKeptWhole) {
    ShelfMedium::Shelf shelf;
    const std::string original = R"({"balance": 12, "wagon_count": "two"})";
    shelf.document = original;
    engine::Log::ClearHistory();
    PreferenceStore store = OnShelf(shelf);
    EXPECT_EQ(store.GetInt("balance"), 12) << "what the player earned stays";
    EXPECT_FALSE(store.HasKey("wagon_count"));
    EXPECT_TRUE(engine::Log::Contains("preferences shelf: dropped \"wagon_count\""));
    EXPECT_TRUE(engine::Log::Contains("the original is kept as shelf.copy"));
    // The two ASSERTs in this case guard what follows them: indexing an empty list or
    // dereferencing an empty optional would be undefined.
    ASSERT_EQ(shelf.asides.size(), 1u);
    EXPECT_EQ(shelf.asides[0], original);
    ASSERT_TRUE(shelf.document.has_value());
    EXPECT_EQ(shelf.document->find("wagon_count"), std::string::npos) << "written back clean";
}

TEST(PreferenceStore, AnUnreadableMediumIsLeftAloneForTheRun) {
    ShelfMedium::Shelf shelf;
    shelf.document = R"({"balance": 5})";
    // The document itself is valid; only reading it fails. The store cannot know what is in it, so
    // it must not write its own 9 over the stored 5.
    shelf.unreadable = true;
    engine::Log::ClearHistory();
    PreferenceStore store = OnShelf(shelf);
    EXPECT_FALSE(store.Saving());
    store.SetInt("balance", 9);
    EXPECT_EQ(store.GetInt("balance"), 9);
    EXPECT_EQ(shelf.writes, 0);
    EXPECT_EQ(*shelf.document, R"({"balance": 5})");
    EXPECT_TRUE(engine::Log::Contains("cannot read preferences shelf: switched off"));
}

TEST(PreferenceStore, AFullMediumKeepsTheValueAndWritesItNextTime) {
    ShelfMedium::Shelf shelf;
    PreferenceStore store = OnShelf(shelf);
    // Set only after the store is built, so the start succeeds and the first save is what fails.
    shelf.full = true;
    engine::Log::ClearHistory();
    store.SetInt("balance", 8);
    EXPECT_EQ(store.GetInt("balance"), 8);
    EXPECT_TRUE(engine::Log::Contains("cannot save preferences: full"));
    shelf.full = false;
    // The same value as before. Normally an unchanged value is not written again, but this 8 never
    // reached the shelf, so setting it once more has to write it.
    store.SetInt("balance", 8);
    ASSERT_TRUE(shelf.document.has_value());
    EXPECT_NE(shelf.document->find("\"balance\": 8"), std::string::npos);
}

}  // namespace

namespace {

// Two games on one data folder: each writes only what it changed, into the file as it is at
// that moment, so neither erases the other's progress, and each hears what the other wrote.
TEST(PreferenceStoreShared, TwoGamesInterleavingTheirSavesLoseNothing) {
    constexpr int kRounds = 200;
    // In memory: the merging is the same on the disk (the next test), without its fsyncs.
    engine::MemoryStorage storage;
    const fs::path folder = "/data";
    storage.MakeFolders(folder);
    PreferenceStore a(storage, folder);
    PreferenceStore b(storage, folder);
    std::vector<std::string> heardByA;
    // The returned subscription has to be kept in a variable: once it is destroyed, the listener
    // hears nothing more.
    const auto subscription = a.OnStoredChange([&](const std::vector<std::string>& keys) {
        heardByA.insert(heardByA.end(), keys.begin(), keys.end());
    });
    // Each game saves a level and its coins at once, as completing a level does.
    for (int i = 0; i < kRounds; ++i) {
        {
            // A's batch ends with this inner block and is saved there, before B's batch begins;
            // B's ends with the loop body. The saves of the two stores therefore strictly
            // alternate.
            const PreferenceStore::Batch save(a);
            a.SetInt("A_" + std::to_string(i), i);
            // Both games add to the same key, 8 a round, so 200 rounds make 1600. If either wrote
            // its own total instead of its change, part of the other's coins would vanish.
            a.AddInt("balance", 3);
        }
        const PreferenceStore::Batch save(b);
        b.SetInt("B_" + std::to_string(i), i);
        b.AddInt("balance", 5);
        b.SetInt("lang", 1 + i % 3);
    }
    // Each game deletes a key of its own. B writes after A's deletion and must not bring A_0 back
    // from what it took in earlier.
    a.DeleteKey("A_0");
    b.DeleteKey("B_0");
    const PreferenceStore reopened(storage, folder);
    // Starts at 1 because both keys numbered 0 were deleted; -1 is a value no round ever writes.
    for (int i = 1; i < kRounds; ++i) {
        EXPECT_EQ(reopened.GetInt("A_" + std::to_string(i), -1), i);
        EXPECT_EQ(reopened.GetInt("B_" + std::to_string(i), -1), i);
    }
    EXPECT_FALSE(reopened.HasKey("A_0"));
    EXPECT_FALSE(reopened.HasKey("B_0"));
    EXPECT_EQ(reopened.GetInt("balance"), kRounds * (3 + 5)) << "coins of both games count";
    // "lang" is replaced, not summed, so the last write stands: in round 199 it is 1 + 199 % 3 =
    // 2.
    EXPECT_EQ(reopened.GetInt("lang"), 1 + (kRounds - 1) % 3);
    // What B wrote came into A with A's own writes: A's view is the file's.
    EXPECT_EQ(b.GetInt("balance"), kRounds * 8);
    EXPECT_EQ(a.GetInt("B_7"), 7);
    EXPECT_NE(std::find(heardByA.begin(), heardByA.end(), "B_7"), heardByA.end());
    EXPECT_NE(std::find(heardByA.begin(), heardByA.end(), "balance"), heardByA.end());
    EXPECT_EQ(std::find(heardByA.begin(), heardByA.end(), "A_7"), heardByA.end())
        << "a game's own keys are no news to it";
}

// The same as two processes writing at once: the lock file keeps their writes apart.
TEST(PreferenceStoreShared, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int kSaves = 200;
    StorageTestFolder tmp;
    std::vector<pid_t> children;
    for (const char* name : {"A_", "B_"}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::Log::SetConsole(false);
            // Built after the fork, so the two processes have no store in common and meet only in
            // the folder.
            PreferenceStore store(TestDisk(), tmp.Path());
            for (int i = 0; i < kSaves; ++i) {
                const PreferenceStore::Batch save(store);
                store.SetInt(name + std::to_string(i), i);
                store.AddInt("balance", 1);
            }
            // Leaves at once without running destructors or the rest of the test program, which
            // belong to the parent. Each batch has ended by then, so the exit code can report
            // whether the saves went through.
            std::_Exit(store.Failing() ? 1 : 0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        // Both children have to be finished before the file is read; otherwise the counts below
        // could be taken halfway.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const PreferenceStore reopened(TestDisk(), tmp.Path());
    for (int i = 0; i < kSaves; ++i) {
        EXPECT_EQ(reopened.GetInt("A_" + std::to_string(i), -1), i);
        EXPECT_EQ(reopened.GetInt("B_" + std::to_string(i), -1), i);
    }
    // Each save adds 1, so 400 is reached only if no process wrote over a sum the other had just
    // stored.
    EXPECT_EQ(reopened.GetInt("balance"), 2 * kSaves);
}

// A start while another game is writing leaves that game's temporary file alone.
TEST(PreferenceStoreShared, AStartRemovesOnlyTemporaryFilesNoGameIsWriting) {
    engine::MemoryStorage storage;
    const fs::path folder = "/data";
    storage.Put(folder / ".prefs.json.tmp-a1b2c3", "{\"o");
    {
        // Holding the lock plays the part of a game in the middle of a write; it is released at
        // the end of this block.
        const auto writing = storage.Lock(folder / "tracklay.lock", std::chrono::seconds(0));
        const PreferenceStore second(storage, folder);
        EXPECT_TRUE(storage.Files().contains("/data/.prefs.json.tmp-a1b2c3"));
    }
    const PreferenceStore later(storage, folder);
    EXPECT_FALSE(storage.Files().contains("/data/.prefs.json.tmp-a1b2c3"));
}

// While the lock is held by another game, a save fails, stays in memory and goes through
// at the next change.
TEST(PreferenceStoreShared, ASaveThatCannotHaveTheLockIsTriedAgain) {
    engine::MemoryStorage storage;
    const fs::path folder = "/data";
    storage.MakeFolders(folder);
    PreferenceStore store(storage, folder);
    {
        const auto writing = storage.Lock(folder / "tracklay.lock", std::chrono::seconds(0));
        store.SetInt("SIMPLE_0", 1);
        EXPECT_TRUE(store.Failing());
    }
    // The lock is free again. This change is to another key, yet SIMPLE_0 has to be written with
    // it.
    store.SetInt("SIMPLE_1", 1);
    EXPECT_FALSE(store.Failing());
    const PreferenceStore reopened(storage, folder);
    EXPECT_EQ(reopened.GetInt("SIMPLE_0"), 1);
    EXPECT_EQ(reopened.GetInt("SIMPLE_1"), 1);
}

TEST(PreferenceStoreShared, ABatchOfChangesIsOneWrite) {
    ShelfMedium::Shelf shelf;
    std::string text = "{";
    for (int i = 0; i < 50; ++i) {
        text += "\"SIMPLE_" + std::to_string(i) + "\": 1, ";
    }
    // Each entry above ends in a comma, so this last one closes the object without leaving a
    // trailing comma.
    text += "\"hint_count\": 4}";
    shelf.document = text;
    PreferenceStore store = OnShelf(shelf);
    {
        const PreferenceStore::Batch reset(store);
        // Deletes from the last key to the first, so the result cannot depend on following the
        // document's order.
        for (int i = 49; i >= 0; --i) {
            store.DeleteKey("SIMPLE_" + std::to_string(i));
        }
        store.SetInt("balance", 0);
        EXPECT_EQ(shelf.writes, 0) << "nothing written while the batch lasts";
        EXPECT_FALSE(store.HasKey("SIMPLE_3")) << "though the game sees every change";
    }
    // The end of the batch does the writing: fifty deletions and one new value, together in a
    // single write.
    EXPECT_EQ(shelf.writes, 1);
    const auto parsed = PreferenceStore::ParseText(*shelf.document);
    // Compared as a list, so order counts: hint_count keeps its place and the new key goes to the
    // end.
    EXPECT_EQ(parsed.values,
              (std::vector<std::pair<std::string, int32_t>>{{"hint_count", 4}, {"balance", 0}}));
}

TEST(PreferenceStoreShared, ListenersHearWhenSavingStopsAndWhenItWorksAgain) {
    ShelfMedium::Shelf shelf;
    PreferenceStore store = OnShelf(shelf);
    std::vector<std::string> heard;
    const auto subscription = store.OnSavingChange([&](bool saving, const std::string& why) {
        heard.push_back(saving ? "saving" : "failing: " + why);
    });
    shelf.full = true;
    engine::Log::ClearHistory();
    store.SetInt("balance", 5);
    // Three saves fail in a row, but listeners are told of a change of state and not of each
    // attempt, so "failing: full" is heard once.
    store.SetInt("balance", 6);
    store.SetInt("SIMPLE_0", 1);
    EXPECT_TRUE(store.Failing());
    EXPECT_EQ(engine::Log::ErrorCount(), 1u) << "the same failure is logged once";
    shelf.full = false;
    store.SetInt("SIMPLE_1", 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"failing: full", "saving"}));
    EXPECT_TRUE(engine::Log::Contains("preferences shelf are saved again"));
    const auto parsed = PreferenceStore::ParseText(*shelf.document);
    EXPECT_EQ(parsed.values.size(), 3u) << "everything held in memory is written";
}

// The browser hears of another tab's write; the store takes in what that tab changed and
// keeps what this game changed and has not written yet.
TEST(PreferenceStoreShared, RefreshTakesInWhatAnotherWriterChanged) {
    ShelfMedium::Shelf shelf;
    shelf.document = R"({"balance": 10, "lang": 1, "SIMPLE_0": 1})";
    PreferenceStore store = OnShelf(shelf);
    shelf.full = true;
    store.SetInt("lang", 3);  // held in memory: the shelf is full
    // Set directly on the shelf, past the store, which learns of it only at Refresh.
    shelf.document = R"({"balance": 25, "lang": 2, "PORTAL_0": 1})";  // another tab wrote
    std::vector<std::string> heard;
    auto subscription =
        store.OnStoredChange([&](const std::vector<std::string>& keys) { heard = keys; });
    store.Refresh();
    EXPECT_EQ(store.GetInt("balance"), 25);
    EXPECT_EQ(store.GetInt("PORTAL_0"), 1);
    EXPECT_FALSE(store.HasKey("SIMPLE_0")) << "the other tab deleted it";
    EXPECT_EQ(store.GetInt("lang"), 3) << "this game's own change stands";
    // balance went from 10 to 25, SIMPLE_0 vanished and PORTAL_0 is new. "lang" changed outside
    // too, but this game's unsaved 3 wins, so it is not reported. The names come sorted by
    // character code, capitals first.
    EXPECT_EQ(heard, (std::vector<std::string>{"PORTAL_0", "SIMPLE_0", "balance"}));
    // A subscription that ended hears nothing more.
    { const auto gone = std::move(subscription); }
    shelf.document = R"({"balance": 30})";
    heard.clear();
    // 30 differs from the 25 held in memory, so a live listener would have had news here.
    store.Refresh();
    EXPECT_TRUE(heard.empty());
}

// A sum is written as a sum: within its bounds, on top of what is stored then.
TEST(PreferenceStoreShared, AddIntAddsToTheStoredValueWithinItsBounds) {
    ShelfMedium::Shelf shelf;
    shelf.document = R"({"balance": 10})";
    PreferenceStore store = OnShelf(shelf);
    // 10 - 50 would be -40; the lower bound of 0 stops it there.
    store.AddInt("balance", -50, 0);
    EXPECT_EQ(store.GetInt("balance"), 0);
    // A key that does not exist yet counts as 0 in a sum.
    store.AddInt("hint_count", 3);
    EXPECT_EQ(store.GetInt("hint_count"), 3);
    // Where SetInt throws, a sum too large for 32 bits stops at the largest value and does not
    // wrap round.
    store.AddInt("big", int64_t{INT32_MAX} * 4);
    EXPECT_EQ(store.GetInt("big"), INT32_MAX);
    shelf.document = R"({"balance": 40, "hint_count": 3, "big": 0})";  // another game
    // This store still remembers 0, but the sum is made on the stored 40: 47, not 7.
    store.AddInt("balance", 7, 0);
    EXPECT_EQ(store.GetInt("balance"), 47);
    // A lower bound above the upper one leaves no possible result, so the call is refused.
    EXPECT_THROW(store.AddInt("balance", 1, 5, 4), engine::ArgumentOutOfRange);
}

}  // namespace
