/*
 * Checks a JSON parser that reports failure by an empty result, and the readers that take single
 * typed fields from a parsed document. Errors go to an optional string and name the source or the
 * key. A reader writes its output only on success; the tests show this by putting a known value
 * there first and looking for it after a refusal.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/safe_json.hpp"

namespace {

using engine::ParseJsonSafely;
using Json = nlohmann::ordered_json;

// Nested(2) gives [[]], which is valid JSON, so depth alone can make such a text fail.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(SafeJson, AcceptsNestingUpToTheLimit) {
    std::string error;
    EXPECT_TRUE(ParseJsonSafely(Nested(engine::kMaxJsonDepth), "ok.json", &error)) << error;
    // The limit itself passes and one level more fails, which pins the boundary exactly.
    EXPECT_FALSE(ParseJsonSafely(Nested(engine::kMaxJsonDepth + 1), "deep.json", &error));
    EXPECT_NE(error.find("deep.json"), std::string::npos) << error;
    EXPECT_NE(error.find("nesting"), std::string::npos) << error;
}

TEST(SafeJson, RejectsHostileDepthWithoutCrashing) {
    std::string objects;
    for (int i = 0; i < 100000; ++i) {
        objects += "{\"a\":";
    }
    // The first and last texts are also never closed, yet the error must be about nesting: the
    // depth check has to stop the parser before it reaches the end of the text.
    for (const std::string& text : {std::string(100000, '['), Nested(100000), objects}) {
        std::string error;
        EXPECT_FALSE(ParseJsonSafely(text, "hostile.json", &error));
        EXPECT_NE(error.find("nesting deeper than 64"), std::string::npos) << error;
    }
}

TEST(SafeJson, BrokenTextGivesErrorNamingTheSource) {
    // The cases include a byte that is never valid in UTF-8, and a complete document with more
    // text after it.
    for (const char* text : {"", "{", "{\"a\":1,}", "[1 2]", "\"\xff\"", "{} trailing"}) {
        std::string error;
        EXPECT_FALSE(ParseJsonSafely(text, "Levels/SIMPLE/3", &error)) << text;
        EXPECT_EQ(error.rfind("Levels/SIMPLE/3: ", 0), 0u) << error;
    }
    // Callers that want no message may pass null.
    EXPECT_FALSE(ParseJsonSafely("{", "no-error-out", nullptr));
}

TEST(SafeJson, KeepsKeyOrder) {
    const auto doc = ParseJsonSafely(R"({"z":1,"a":2,"m":3})", "order", nullptr);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->dump(), R"({"z":1,"a":2,"m":3})");
}

TEST(SafeJson, ReadInt32ChecksTypeAndRange) {
    struct Case {
        const char* value;
        bool ok;
        int32_t expected;
    };
    // 18446744073709551617 is 2^64 + 1, too large even for 64-bit integers. 1.0 and 1e3 are whole
    // numbers by value but written as floating point, so they are refused too.
    const Case cases[] = {
        {"0", true, 0},
        {"-7", true, -7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"4294967297", false, 0},  // would narrow to 1
        {"-2147483649", false, 0},
        {"18446744073709551617", false, 0},
        {"1.0", false, 0},
        {"1e3", false, 0},
        {"true", false, 0},
        {"\"5\"", false, 0},
        {"null", false, 0},
        {"[1]", false, 0},
    };
    for (const auto& c : cases) {
        const auto doc = ParseJsonSafely(std::string("{\"n\":") + c.value + "}", "case", nullptr);
        ASSERT_TRUE(doc) << c.value;
        // 99 is not an expected value in the table, so an output touched by a failed read would
        // show.
        int32_t out = 99;
        std::string error;
        EXPECT_EQ(engine::ReadInt32(*doc, "n", out, &error), c.ok) << c.value;
        EXPECT_EQ(out, c.ok ? c.expected : 99) << c.value;
        if (!c.ok) {
            EXPECT_NE(error.find("'n'"), std::string::npos) << error;
        }
    }
    int32_t out = 99;
    std::string error;
    EXPECT_FALSE(engine::ReadInt32(Json::object(), "missing", out, &error));
    EXPECT_NE(error.find("'missing' is missing"), std::string::npos) << error;
    // An array has no keys at all; the reader must answer false instead of throwing.
    EXPECT_FALSE(engine::ReadInt32(Json::array(), "n", out, nullptr));
    EXPECT_EQ(out, 99);
}

enum class Colour { Red = 0, Green = 1, Blue = 2 };

TEST(SafeJson, ReadEnumCodeRefusesCodesOutsideTheTable) {
    // The allowed codes are 0 to 2. The value of "d" is 2^32 + 2, which would narrow to 2 and pass
    // for Blue if the range were checked too late.
    const auto doc = ParseJsonSafely(R"({"a":2,"b":3,"c":-1,"d":4294967298})", "enum", nullptr);
    ASSERT_TRUE(doc);
    Colour colour = Colour::Red;
    EXPECT_TRUE(engine::ReadEnumCode(*doc, "a", 0, 2, colour, nullptr));
    EXPECT_EQ(colour, Colour::Blue);
    for (const char* key : {"b", "c", "d"}) {
        std::string error;
        // Set again for each key, so a write by one refused read cannot hide behind another.
        colour = Colour::Green;
        EXPECT_FALSE(engine::ReadEnumCode(*doc, key, 0, 2, colour, &error)) << key;
        EXPECT_EQ(colour, Colour::Green) << key;
        EXPECT_NE(error.find(key), std::string::npos) << error;
    }
}

TEST(SafeJson, OtherReadersCheckTypes) {
    const auto doc =
        ParseJsonSafely(R"({"s":"x","b":true,"f":1.5,"i":2,"big":1e300})", "types", nullptr);
    ASSERT_TRUE(doc);
    std::string s;
    bool b = false;
    float f = 0;
    EXPECT_TRUE(engine::ReadString(*doc, "s", s, nullptr));
    EXPECT_EQ(s, "x");
    EXPECT_FALSE(engine::ReadString(*doc, "i", s, nullptr));
    EXPECT_TRUE(engine::ReadBool(*doc, "b", b, nullptr));
    EXPECT_TRUE(b);
    EXPECT_FALSE(engine::ReadBool(*doc, "i", b, nullptr));
    EXPECT_TRUE(engine::ReadFloat(*doc, "f", f, nullptr));
    EXPECT_EQ(f, 1.5f);
    // An integer is accepted where a float is asked for, but the string and bool readers convert
    // nothing.
    EXPECT_TRUE(engine::ReadFloat(*doc, "i", f, nullptr));
    EXPECT_EQ(f, 2.0f);
    // 1e300 fits a double but is far above the largest float, about 3.4e38, so it is refused and f
    // keeps its 2.
    EXPECT_FALSE(engine::ReadFloat(*doc, "big", f, nullptr));
    EXPECT_FALSE(engine::ReadFloat(*doc, "s", f, nullptr));
    EXPECT_EQ(f, 2.0f);
}

}  // namespace
