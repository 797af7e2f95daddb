#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/errors.hpp"
#include "engine/log/log.hpp"
#include "engine/storage/preference_store.hpp"
#include "storage_test_folder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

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
        PreferenceStore store(tmp.Path());
        EXPECT_FALSE(store.HasKey("coins"));
        EXPECT_EQ(store.GetInt("coins"), 0);
        EXPECT_EQ(store.GetInt("coins", -5), -5);
        store.SetInt("zeta", 1);
        store.SetInt("coins", INT32_MAX);
        store.SetInt("alpha", int64_t{INT32_MIN});
        store.SetInt("gone", 7);
        store.DeleteKey("gone");
        store.DeleteKey("never-there");
    }
    PreferenceStore again(tmp.Path());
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
    EXPECT_FALSE(PreferenceStore(tmp.Path()).HasKey("coins"));
}

TEST(PreferenceStore, RefusesValuesOutside32Bits) {
    StorageTestFolder tmp;
    PreferenceStore store(tmp.Path());
    store.SetInt("kept", 3);
    for (const int64_t value :
         {int64_t{INT32_MAX} + 1, int64_t{INT32_MIN} - 1, int64_t{1} << 32, int64_t{4294967297}}) {
        try {
            store.SetInt("big", value);
            FAIL() << "accepted " << value;
        } catch (const engine::ArgumentOutOfRange& e) {
            EXPECT_EQ(e.ParamName(), "value");
        }
        EXPECT_THROW(store.SetInt("kept", value), engine::ArgumentOutOfRange);
    }
    EXPECT_FALSE(store.HasKey("big"));
    EXPECT_EQ(store.GetInt("kept"), 3);
    PreferenceStore reloaded(tmp.Path());
    EXPECT_FALSE(reloaded.HasKey("big"));
    EXPECT_EQ(reloaded.GetInt("kept"), 3);
}

TEST(PreferenceStore, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    const char* bad[] = {
        "{\"coins\": 12",                      // broken JSON
        "",                                    // empty file
        "[1, 2]",                              // not an object
        "{\"coins\": \"12\"}",                 // not an integer
        "{\"coins\": 1.5}",                    // not an integer
        "{\"coins\": true}",                   // not an integer
        "{\"coins\": {\"nested\": 1}}",        // not flat
        "{\"ok\": 1, \"coins\": 4294967297}",  // would narrow to 1
        "{\"coins\": -2147483649}",            // below 32 bits
        "{\"coins\": 2147483648}",             // above 32 bits
    };
    std::vector<std::string> cases(std::begin(bad), std::end(bad));
    cases.push_back("{\"a\":" + std::string(100000, '['));  // nesting too deep
    for (const auto& content : cases) {
        SCOPED_TRACE(content.substr(0, 40));
        StorageTestFolder tmp;
        const fs::path file = tmp.Path() / "prefs.json";
        WriteTestFile(file, content);
        engine::Log::ClearHistory();

        PreferenceStore store(tmp.Path());
        EXPECT_FALSE(store.HasKey("coins"));
        EXPECT_FALSE(store.HasKey("ok"));
        EXPECT_FALSE(fs::exists(file));
        const auto copies = CorruptCopies(tmp.Path());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadTestFile(copies[0]), content);
        EXPECT_EQ(engine::Log::ErrorCount(), 1u);
        EXPECT_TRUE(engine::Log::Contains(file.string()));
        EXPECT_TRUE(engine::Log::Contains(copies[0].string()));

        store.SetInt("coins", 5);
        EXPECT_EQ(PreferenceStore(tmp.Path()).GetInt("coins"), 5);
        EXPECT_EQ(CorruptCopies(tmp.Path()).size(), 1u);
        EXPECT_EQ(engine::Log::ErrorCount(), 1u);
    }
}

TEST(PreferenceStore, FailedWriteKeepsTheValueInMemory) {
    StorageTestFolder tmp;
    const fs::path folder = tmp.Path() / "data";
    fs::create_directories(folder);
    PreferenceStore store(folder);
    store.SetInt("coins", 1);
    fs::remove_all(folder);  // the disk goes away under the game
    engine::Log::ClearHistory();

    store.SetInt("coins", 2);
    EXPECT_EQ(store.GetInt("coins"), 2);
    EXPECT_TRUE(engine::Log::Contains("cannot save preferences"));

    // Once writing works again the next change saves everything held in memory.
    fs::create_directories(folder);
    store.SetInt("level", 4);
    PreferenceStore reloaded(folder);
    EXPECT_EQ(reloaded.GetInt("coins"), 2);
    EXPECT_EQ(reloaded.GetInt("level"), 4);
}

TEST(PreferenceStore, InMemoryStoreWritesNothing) {
    auto store = PreferenceStore::InMemory();
    EXPECT_TRUE(store.File().empty());
    store.SetInt("a", -1);
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a"), -1);
    EXPECT_THROW(store.SetInt("a", int64_t{1} << 40), engine::ArgumentOutOfRange);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
}

// A medium in memory, standing in for the browser's local storage.
class MemoryMedium : public engine::PreferenceMedium {
  public:
    struct Shelf {
        std::optional<std::string> document;
        std::vector<std::string> asides;
        bool unreadable = false;
        bool full = false;
        int writes = 0;
    };
    explicit MemoryMedium(Shelf& shelf) : shelf_(shelf) {}
    std::string Name() const override { return "shelf"; }
    std::optional<std::string> Read() const override {
        if (shelf_.unreadable) {
            throw std::runtime_error("switched off");
        }
        return shelf_.document;
    }
    void Write(const std::string& text) override {
        if (shelf_.full) {
            throw std::runtime_error("full");
        }
        shelf_.document = text;
        ++shelf_.writes;
    }
    std::string MoveAside() override {
        shelf_.asides.push_back(shelf_.document.value_or(""));
        shelf_.document.reset();
        return "shelf.corrupt";
    }

  private:
    Shelf& shelf_;
};

PreferenceStore OnShelf(MemoryMedium::Shelf& shelf) {
    return PreferenceStore(std::make_unique<MemoryMedium>(shelf));
}

TEST(PreferenceStore, AnotherMediumKeepsTheSameRules) {
    MemoryMedium::Shelf shelf;
    {
        PreferenceStore store = OnShelf(shelf);
        EXPECT_FALSE(store.HasKey("balance"));
        EXPECT_EQ(shelf.writes, 0) << "a first run writes nothing";
        store.SetInt("balance", 12);
        store.SetInt("balance", 12);
        EXPECT_EQ(shelf.writes, 1) << "an unchanged value is not written again";
        EXPECT_TRUE(store.File().empty());
    }
    EXPECT_EQ(OnShelf(shelf).GetInt("balance"), 12);
}

TEST(PreferenceStore, AnUnreadableDocumentOnAnotherMediumIsMovedAsideWhole) {
    struct Case {
        const char* what;
        std::optional<std::string> document;
        bool unreadable;
        const char* logged;
    };
    const Case cases[] = {
        {"broken JSON", std::string("{\"balance\": 12, oops"), false, "cannot read preferences"},
        {"not 32 bits", std::string("{\"balance\": 4294967297}"), false, "shelf: "},
        {"a read that fails", std::nullopt, true, "shelf: switched off"},
    };
    for (const auto& c : cases) {
        MemoryMedium::Shelf shelf;
        shelf.document = c.document;
        shelf.unreadable = c.unreadable;
        engine::Log::ClearHistory();
        PreferenceStore store = OnShelf(shelf);
        EXPECT_FALSE(store.HasKey("balance")) << c.what;
        EXPECT_TRUE(engine::Log::Contains(c.logged)) << c.what;
        EXPECT_TRUE(engine::Log::Contains("moved aside to shelf.corrupt")) << c.what;
        ASSERT_EQ(shelf.asides.size(), 1u) << c.what;
        EXPECT_EQ(shelf.asides[0], c.document.value_or("")) << c.what;
    }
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
    store.SetInt("balance", 8);
    ASSERT_TRUE(shelf.document.has_value());
    EXPECT_NE(shelf.document->find("\"balance\": 8"), std::string::npos);
}

}  // namespace
