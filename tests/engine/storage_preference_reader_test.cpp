#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/preference_store.hpp"
#include "preference_damage.hpp"
#include "storage_test_folder.hpp"

namespace {

using engine::PreferenceStore;
using preference_damage::Damage;
using Values = std::map<std::string, std::int32_t>;

Values Read(const std::string& text) {
    const PreferenceStore::Parsed parsed = PreferenceStore::ParseText(text);
    return Values(parsed.values.begin(), parsed.values.end());
}

// A file the game wrote after an hour of play.
preference_damage::Laid PlayedFile() {
    const std::string text =
        ReadTestFile(std::string(TRACKLAY_TEST_FIXTURES) + "/prefs/played.json");
    const PreferenceStore::Parsed parsed = PreferenceStore::ParseText(text);
    EXPECT_TRUE(parsed.faults.empty());
    preference_damage::Laid laid = preference_damage::Lay(parsed.values);
    EXPECT_EQ(laid.text, text) << "the fixture is as the store writes it";
    EXPECT_GE(laid.members.size(), 15u);
    return laid;
}

// A damaged file keeps every member whose own bytes are whole: a bad spot costs only the
// member it lies in, and the reader takes up again at the next key.
TEST(PreferenceReader, ADamagedSpotCostsOnlyTheMemberItLiesIn) {
    const struct {
        std::string text;
        Values kept;
    } cases[] = {
        // Cut after a complete value: the comma says 100 is whole.
        {R"({"lang": 1, "balance": 100, "SIM)", {{"lang", 1}, {"balance", 100}}},
        // Cut inside a value: 10 may be the start of 100.
        {R"({"lang": 1, "balance": 10)", {{"lang", 1}}},
        {"{\"lang\": 1, \"balance\": 100\n", {{"lang", 1}, {"balance", 100}}},
        // A ';' for the ':' costs "lang" alone.
        {R"({"lang"; 1, "balance": 100, "SIMPLE_0": 1, "BRIDGE": 1})",
         {{"balance", 100}, {"SIMPLE_0", 1}, {"BRIDGE", 1}}},
        // A quote lost at the start or the end of a key.
        {R"({"lang": 1, balance": 100, "SIMPLE_0": 1})", {{"lang", 1}, {"SIMPLE_0", 1}}},
        {R"({"lang": 1, "balance: 100, "SIMPLE_0": 1})", {{"lang", 1}, {"SIMPLE_0", 1}}},
        // A value turned into the start of a string, an array or an object.
        {R"({"lang": ", "balance": 100})", {{"balance", 100}}},
        {R"({"lang": [, "balance": 100, "b": 2})", {{"balance", 100}, {"b", 2}}},
        {"{\"lang\": {, \"balance\": 100\n}", {{"balance", 100}}},
        // The braces themselves.
        {R"(x"lang": 1, "balance": 100})", {{"lang", 1}, {"balance", 100}}},
        {R"([ "lang": 1, "balance": 100})", {{"lang", 1}, {"balance", 100}}},
        {R"({"lang": 1} "balance": 100})", {{"lang", 1}, {"balance", 100}}},
        {R"({"ok": 1} {"coins": 5})", {{"ok", 1}, {"coins", 5}}},
        {std::string(R"({"ok": 1})") + '\0' + R"({"coins": 5})", {{"ok", 1}, {"coins", 5}}},
        {std::string("{\"ok\": 1, \"a") + '\0' + "b\": 2, \"coins\": 5}",
         {{"ok", 1}, {"coins", 5}}},
        // A value that is not an integer any more: 1x, 1.5 with the dot lost in 15, 0 led.
        {R"({"lang": 1x, "balance": 100})", {{"balance", 100}}},
        {R"({"a": 01, "b": -0, "c": 2})", {{"b", 0}, {"c", 2}}},
        // Garbage between members.
        {"{\"a\": 1,\n  ###\n  \"b\": 2,\n  @@ \"c\": 3\n}", {{"a", 1}, {"b", 2}, {"c", 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const PreferenceStore::Parsed parsed = PreferenceStore::ParseText(c.text);
        EXPECT_EQ(Values(parsed.values.begin(), parsed.values.end()), c.kept);
        EXPECT_FALSE(parsed.faults.empty()) << "damage is always reported";
    }
}

TEST(PreferenceReader, FaultsNameTheDroppedKeyOrTheDamagedSpot) {
    const struct {
        std::string text;
        std::string says;
    } cases[] = {
        {R"({"lang": 1, "balance": 10)", R"(dropped "balance": cut short by the end of the text)"},
        {R"({"lang": 1, "bal)", "the text breaks off at offset 16"},
        {R"({"lang"; 1, "balance": 100})", "damaged at offset 1, read on at the next key"},
        {std::string(R"({"ok": 1})") + '\0' + "x", "a NUL byte at offset 9"},
        {R"({"a": true, "b": 1)", R"(dropped "a": must be a 32-bit integer, got true)"},
        {R"({"a": "x", "b": 1)", R"(dropped "a": must be a 32-bit integer, got "x")"},
        {R"({"a": 2147483648, "b": 1)", "got 2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const PreferenceStore::Parsed parsed = PreferenceStore::ParseText(c.text);
        bool found = false;
        for (const std::string& fault : parsed.faults) {
            found = found || fault.find(c.says) != std::string::npos;
        }
        EXPECT_TRUE(found) << "faults: " << ::testing::PrintToString(parsed.faults);
    }
}

TEST(PreferenceReader, AFileDamagedAllOverReportsABoundedNumberOfSpots) {
    std::string text = "{";
    for (int i = 0; i < 5000; ++i) {
        text += "\"bad" + std::to_string(i) + "\": 1x, \"good" + std::to_string(i) + "\": 1, ";
    }
    text += "\"kept\": 7}";
    const PreferenceStore::Parsed parsed = PreferenceStore::ParseText(text);
    EXPECT_EQ(Read(text).size(), 5001u);
    EXPECT_LE(parsed.faults.size(), 41u);
    EXPECT_NE(parsed.faults.back().find("more damaged spots"), std::string::npos);
}

// Keys that need escapes, and every kind of character, read back as they were written.
TEST(PreferenceReader, WrittenKeysReadBackWhateverTheyHold) {
    const std::vector<std::pair<std::string, std::int32_t>> values = {
        {"", 0},
        {"quote\"d", 1},
        {"back\\slash/", 2},
        {"tab\tand\nbreak\x01", 3},
        {"\xd0\xbd\xd0\xbe\xd0\xb2\xd1\x8b\xd0\xb9", 4},  // Cyrillic
        {"\xf0\x9f\x9a\x82", INT32_MIN},                  // a locomotive, past U+FFFF
        {"SIMPLE_3", INT32_MAX},
    };
    const PreferenceStore::Parsed parsed =
        PreferenceStore::ParseText(PreferenceStore::FormatText(values));
    EXPECT_TRUE(parsed.faults.empty());
    EXPECT_EQ(parsed.values, values);
    // Escapes a hand-edited file may use, surrogate pairs included.
    EXPECT_EQ(Read(R"({"\u0062alance": 5, "\ud83d\ude82": 6})"),
              (Values{{"balance", 5}, {"\xf0\x9f\x9a\x82", 6}}));
    // A key that is not UTF-8, or a lone surrogate, is no key the game wrote.
    EXPECT_EQ(Read("{\"a\xff\": 1, \"b\": 2}"), (Values{{"b", 2}}));
    EXPECT_EQ(Read(R"({"\ud83d": 1, "b": 2})"), (Values{{"b", 2}}));
}

TEST(PreferenceReader, EveryCutOfAPlayedFileKeepsEveryWholeMember) {
    const preference_damage::Laid laid = PlayedFile();
    for (std::size_t at = 0; at <= laid.text.size(); ++at) {
        const Damage cut{Damage::Kind::Cut, at, 0};
        const auto lost = preference_damage::LostIntactKey(laid, cut);
        EXPECT_FALSE(lost.has_value()) << "cut after " << at << " bytes: " << *lost;
    }
    // Cut after the last member's line break, the file lacks only its closing brace.
    EXPECT_EQ(Read(laid.text.substr(0, laid.text.size() - 2)).size(), laid.members.size());
}

TEST(PreferenceReader, ARandomByteChangedAddedOrLostKeepsEveryUntouchedMember) {
    const preference_damage::Laid laid = PlayedFile();
    std::mt19937 random(19);
    std::uniform_int_distribution<std::size_t> place(0, laid.text.size() - 1);
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> byte(0, 255);
    // Bytes that mean something to the reader come up far more often than at random.
    const std::string telling = "{}[]\":,\\ \n0123456789-.e\"tfn";
    std::uniform_int_distribution<std::size_t> tellingByte(0, telling.size() - 1);
    for (int trial = 0; trial < 1000; ++trial) {
        Damage damage;
        switch (kind(random)) {
            case 0:
                damage.kind = Damage::Kind::Replace;
                break;
            case 1:
                damage.kind = Damage::Kind::Insert;
                break;
            case 2:
                damage.kind = Damage::Kind::Remove;
                break;
            default: {
                // One bit flipped, as a failing disk does.
                damage.kind = Damage::Kind::Replace;
                damage.at = place(random);
                damage.byte = static_cast<char>(laid.text[damage.at] ^ (1 << (byte(random) % 8)));
                const auto lost = preference_damage::LostIntactKey(laid, damage);
                EXPECT_FALSE(lost.has_value()) << "bit flip at " << damage.at << ": " << *lost;
                continue;
            }
        }
        damage.at = place(random);
        damage.byte =
            byte(random) % 2 == 0 ? static_cast<char>(byte(random)) : telling[tellingByte(random)];
        const auto lost = preference_damage::LostIntactKey(laid, damage);
        EXPECT_FALSE(lost.has_value())
            << "kind " << static_cast<int>(damage.kind) << " at " << damage.at << " byte "
            << static_cast<int>(static_cast<unsigned char>(damage.byte)) << ": " << *lost;
    }
}

}  // namespace
