/*
 * Follows a translation table from raw text to the value shown. ParseCsv cuts text into numbered
 * rows and errors, CSVLoader turns the rows into one dictionary per language and logs the rows it
 * drops, and LocalisationSystem picks a language from the stored preference or the device and
 * looks up keys. The tests go through these layers in that order; the last group reads a real
 * table file from a temporary folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "../engine/storage_test_folder.hpp"
#include "engine/log/log.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/storage/resource_store.hpp"
#include "game/localization/csv_loader.hpp"
#include "game/localization/localisation_system.hpp"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Drops the row and line numbers, so that the table of cases can compare the text alone.
Rows Fields(const game::CsvDocument& doc) {
    Rows rows;
    for (const auto& row : doc.rows) {
        rows.push_back(row.fields);
    }
    return rows;
}

TEST(CsvParseTest, ReadsQuotedFieldsAndSkipsBrokenRecords) {
    struct Case {
        const char* what;
        std::string text;
        Rows rows;
        std::vector<size_t> errorRows;
    };
    // Blanks are trimmed around a field but kept inside quotes, so "x " keeps its space. A broken
    // record is dropped and reported by number while its neighbours stay. When a quote never
    // closes, only its first line is lost: in the last case $a is error row 1 and reading goes on
    // with $b on the next line.
    const std::vector<Case> cases = {
        {"plain", "a,b,c\nd,e,f", {{"a", "b", "c"}, {"d", "e", "f"}}, {}},
        {"comma inside quotes", "\"$k\",\"x, y\"\n", {{"$k", "x, y"}}, {}},
        {"doubled quotes", "\"$k\",\"say \"\"hi\"\"\"\n", {{"$k", "say \"hi\""}}, {}},
        {"line break inside quotes",
         "\"$k\",\"one\ntwo\"\n$j,z\n",
         {{"$k", "one\ntwo"}, {"$j", "z"}},
         {}},
        {"CRLF line ends", "\"$k\",\"v\"\r\n$j,w\r\n", {{"$k", "v"}, {"$j", "w"}}, {}},
        {"CRLF inside quotes stays", "\"$k\",\"a\r\nb\"\r\n", {{"$k", "a\r\nb"}}, {}},
        {"blank lines", "\n$a,1\n\n  \n$b,2\n", {{"$a", "1"}, {"$b", "2"}}, {}},
        {"blanks around fields", "  $a  ,  \"x \"  ,y \n", {{"$a", "x ", "y"}}, {}},
        {"empty and trailing fields", "$a,,\n", {{"$a", "", ""}}, {}},
        {"quote inside a bare field", "$a,it\"s\n", {{"$a", "it\"s"}}, {}},
        {"byte order mark", "\xEF\xBB\xBFkey,en\n", {{"key", "en"}}, {}},
        {"quote never closes", "$a,ok\n$b,\"broken\n", {{"$a", "ok"}}, {2}},
        {"text after closing quote", "$a,\"x\"y\n$b,\"z\"\n", {{"$b", "z"}}, {1}},
        {"unclosed quote resumes on the next line", "$a,\"x\n$b,z\n", {{"$b", "z"}}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const game::CsvDocument doc = game::ParseCsv(c.text);
        EXPECT_EQ(Fields(doc), c.rows);
        std::vector<size_t> errorRows;
        for (const auto& e : doc.errors) {
            errorRows.push_back(e.row);
        }
        EXPECT_EQ(errorRows, c.errorRows);
    }
}

TEST(CsvParseTest, RowsKnowTheLineTheyStartOn) {
    const auto doc = game::ParseCsv("key,en\n\"$a\",\"two\nlines\"\n$b,x\n");
    ASSERT_EQ(doc.rows.size(), 3u);
    EXPECT_EQ(doc.rows[1].line, 2u);
    EXPECT_EQ(doc.rows[2].line, 4u);
    EXPECT_EQ(doc.rows[2].row, 3u);
}

// Any text ends in records and errors numbered 1..n without gaps, never in a hang.
TEST(CsvParseTest, AnyTextIsCutIntoNumberedRecords) {
    std::mt19937 random(11);
    // Mostly characters with a meaning in CSV, so even short random texts often reach the edge
    // cases of quotes and line ends.
    const std::string alphabet = "\",\n\r a$";
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // Lengths run from 0 to 23, so empty text is among the inputs.
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) {
            text += alphabet[random() % alphabet.size()];
        }
        const auto doc = game::ParseCsv(text);
        std::vector<size_t> numbers;
        for (const auto& r : doc.rows) {
            EXPECT_FALSE(r.fields.empty());
            numbers.push_back(r.row);
        }
        for (const auto& e : doc.errors) {
            numbers.push_back(e.row);
        }
        // Rows and errors come in separate lists. Merged and sorted, they must read 1, 2, 3 and so
        // on, which catches a gap as well as a number used twice.
        std::sort(numbers.begin(), numbers.end());
        for (size_t i = 0; i < numbers.size(); ++i) {
            ASSERT_EQ(numbers[i], i + 1) << testing::PrintToString(text);
        }
    }
}

TEST(CsvLoaderTest, BadRowsAreLoggedByRowAndSkipped) {
    engine::Log::ClearHistory();
    game::CSVLoader loader;
    // The header is row 1. Row 3 lacks a field, row 4 has a key without the dollar sign, row 5
    // repeats $ok, and in row 7 the quote closes before the y. That leaves $ok and $empty as the
    // two entries.
    loader.LoadText(
        "\"key\",\"en\",\"ru\"\n"
        "\"$ok\",\"Fine\",\"Хорошо\"\n"
        "\"$short\",\"only one\"\n"
        "\"nodollar\",\"a\",\"b\"\n"
        "\"$ok\",\"Second\",\"Второй\"\n"
        "\"$empty\",\"\",\"x\"\n"
        "\"$bad\",\"unclosed,\"y\"\n",
        "table");
    const auto en = loader.GetDictionaryValues("en");
    const auto ru = loader.GetDictionaryValues("ru");
    EXPECT_EQ(en.size(), 2u);
    EXPECT_EQ(en.at("$ok"), "Fine");  // the first of a repeated key stays
    EXPECT_EQ(ru.at("$ok"), "Хорошо");
    EXPECT_EQ(en.at("$empty"), "");
    EXPECT_FALSE(en.contains("key"));
    // The blank after each number keeps "row 3 " from matching a longer number such as 30.
    for (const char* row : {"row 3 ", "row 4 ", "row 5 ", "row 7 "}) {
        EXPECT_TRUE(engine::Log::Contains(std::string("\"table\": ") + row)) << row;
    }
    EXPECT_TRUE(engine::Log::Contains("key \"$short\" has 2 fields, expected 3"));
    EXPECT_EQ(engine::Log::ErrorCount(), 4u);

    // A language without a column gives an empty dictionary and one more error, which takes the
    // count from 4 to 5.
    EXPECT_TRUE(loader.GetDictionaryValues("fr").empty());
    EXPECT_EQ(engine::Log::ErrorCount(), 5u);
}

class LocalisationSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteTestFile(tmp_.Path() / "Localisation/Localization.csv",
                      "key,en,ru,fr\n$hello,Hello,Привет,Bonjour\n$only.en,Yes,,\n");
    }
    StorageTestFolder tmp_;
    // Built from the path of tmp_, which therefore has to be declared before it.
    engine::ResourceStore resources_{TestDisk(), tmp_.Path()};
    engine::PreferenceStore prefs_ = engine::PreferenceStore::InMemory();
};

TEST_F(LocalisationSystemTest, FirstStartChoosesByDeviceAndStoresTheChoice) {
    struct Case {
        const char* device;
        int stored;
        const char* hello;
    };
    // Only "ru", alone or with a region as in "ru_RU", selects Russian. "rw" shows that the first
    // letter is not enough, and "fr" starts in English although the table has a French column.
    for (const Case c :
         {Case{"ru", 2, "Привет"}, Case{"en", 1, "Hello"}, Case{"fr", 1, "Hello"},
          Case{"ru_RU", 2, "Привет"}, Case{"rw", 1, "Hello"}, Case{"", 1, "Hello"}}) {
        SCOPED_TRACE(c.device);
        // The case before stored its choice, and a stored language would win over the device.
        prefs_.DeleteAll();
        game::LocalisationSystem texts(prefs_, resources_, c.device);
        EXPECT_EQ(texts.GetLocalisedValue("$hello"), c.hello);
        EXPECT_EQ(prefs_.GetInt("lang"), c.stored);
    }
}

TEST_F(LocalisationSystemTest, StoredLanguageWinsAndMissingKeysGiveNone) {
    prefs_.SetInt("lang", 3);
    game::LocalisationSystem texts(prefs_, resources_, "ru");
    EXPECT_EQ(texts.GetLocalisedValue("$hello"), "Bonjour");
    EXPECT_EQ(texts.CurrentLanguage(), game::LocalisationSystem::Language::FRENCH);
    // The key exists but its French cell is empty, so the result is an empty string. The absent
    // key below gives no value instead.
    EXPECT_EQ(texts.GetLocalisedValue("$only.en"), "");
    EXPECT_EQ(texts.GetLocalisedValue("$absent"), std::nullopt);
    EXPECT_EQ(texts.GetLocalisedValue("hello"), std::nullopt);  // keys are looked up whole

    // Choosing another language needs only a refresh; the maps stay.
    prefs_.SetInt("lang", 2);
    // The system keeps the language it read earlier, so a changed preference takes effect only
    // with this call.
    texts.RefreshLanguage();
    EXPECT_EQ(texts.GetLocalisedValue("$hello"), "Привет");
}

TEST_F(LocalisationSystemTest, UnknownStoredCodeIsChosenAgainAndAMissingTableShowsKeys) {
    engine::Log::ClearHistory();
    // No language has code 9, so the device decides and its code, 2, replaces the stored one.
    prefs_.SetInt("lang", 9);
    // Has to happen before the system is built, because SetUp has already written the table.
    std::filesystem::remove(tmp_.Path() / "Localisation/Localization.csv");
    game::LocalisationSystem texts(prefs_, resources_, "ru");
    EXPECT_EQ(texts.GetLocalisedValue("$hello"), std::nullopt);
    EXPECT_EQ(prefs_.GetInt("lang"), 2);
    // Setup counts as finished even without a table; lookups then give no value.
    EXPECT_TRUE(texts.IsInit());
    EXPECT_EQ(engine::Log::ErrorCount(), 2u);  // the code and the missing table
}

}  // namespace
