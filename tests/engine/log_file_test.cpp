#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>

#include "engine/log/log.hpp"
#include "storage_test_folder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Log;

// Text from the localisation table or a level name may hold control bytes: the log shows
// them escaped, never raw.
TEST(LogFile, ControlBytesAreEscaped) {
    Log::SetConsole(false);
    Log::ClearHistory();
    Log::Info(std::string("a\x1b[2Jb\rc\nd\te\x7f") + '\0' + "z");
    Log::Error("\x07");
    Log::SetConsole(true);
    ASSERT_EQ(Log::History().size(), 2u);
    EXPECT_EQ(Log::History()[0], "a\\x1b[2Jb\\x0dc\nd\te\\x7f\\x00z");
    EXPECT_EQ(Log::History()[1], "\\x07");
}

// C1 controls (a terminal takes U+009B, the 8-bit CSI, for the start of an escape sequence)
// and bytes that are not UTF-8 are escaped as well; text in any script stays as it is, and
// the file gets exactly what the history shows.
TEST(LogFile, C1ControlsAndBytesThatAreNotUtf8AreEscaped) {
    StorageTestFolder tmp;
    const fs::path file = tmp.Path() / "log.txt";
    const struct {
        std::string line;
        std::string shown;
    } cases[] = {
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},                                              // U+009B
        {"\xc2\x80\xc2\x9f\xc2\xa0", "\\xc2\\x80\\xc2\\x9f\xc2\xa0"},  // U+00A0 stays
        {"\x9b"
         "2J",
         "\\x9b2J"},  // the raw 8-bit CSI
        {"\xd0\x9c\xd0\xbe\xd1\x81\xd1\x82", "\xd0\x9c\xd0\xbe\xd1\x81\xd1\x82"},  // Cyrillic
        {"\xe2\x82\xac \xf0\x9f\x9a\x82", "\xe2\x82\xac \xf0\x9f\x9a\x82"},  // three and four bytes
        {"a\xff\xfe"
         "b",
         "a\\xff\\xfeb"},
        {"\xc0\xaf", "\\xc0\\xaf"},           // an overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {"cut \xe2\x82", "cut \\xe2\\x82"},   // a sequence the line's end cuts short
    };
    Log::SetConsole(false);
    Log::OpenFile(file);
    Log::ClearHistory();
    for (const auto& c : cases) {
        Log::Info(c.line);
    }
    Log::CloseFile();
    Log::SetConsole(true);
    ASSERT_EQ(Log::History().size(), std::size(cases));
    const std::string written = ReadTestFile(file);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Log::History()[i], cases[i].shown) << i;
        EXPECT_NE(written.find("] " + cases[i].shown + "\n"), std::string::npos) << i;
    }
}

// A game that runs for days keeps only the latest lines in memory: the history is bounded
// in lines and in bytes, and says how many lines it let go.
TEST(LogFile, TheHistoryKeepsOnlyTheLatestLines) {
    Log::SetConsole(false);
    Log::ClearHistory();
    for (std::size_t i = 0; i < Log::kHistoryLines + 10; ++i) {
        Log::Info("line " + std::to_string(i));
    }
    EXPECT_EQ(Log::History().size(), Log::kHistoryLines);
    EXPECT_EQ(Log::History().front(), "line 10");
    EXPECT_EQ(Log::Forgotten(), 10u);
    EXPECT_EQ(Log::LineCount(), Log::kHistoryLines + 10);
    EXPECT_EQ(std::find(Log::History().begin(), Log::History().end(), "line 9"),
              Log::History().end());
    EXPECT_TRUE(Log::Contains("line " + std::to_string(Log::kHistoryLines + 9)));

    Log::ClearHistory();
    const std::string big(Log::kHistoryBytes / 4 + 1, 'x');
    for (int i = 0; i < 4; ++i) {
        Log::Info(big);
    }
    EXPECT_EQ(Log::History().size(), 3u);
    // A single line larger than the bound is still kept, alone.
    Log::Info(std::string(Log::kHistoryBytes * 2, 'y'));
    EXPECT_EQ(Log::History().size(), 1u);

    Log::KeepHistory(false);
    Log::Info("not kept");
    EXPECT_TRUE(Log::History().empty());
    Log::KeepHistory(true);
    Log::SetConsole(true);
    Log::ClearHistory();
}

// Many runs that each write a lot never make log.txt grow without end: it is rotated, and
// only the last two full files are kept.
TEST(LogFile, TheLogFileIsRotatedAndOnlyTheLastTwoAreKept) {
    StorageTestFolder tmp;
    const fs::path file = tmp.Path() / "log.txt";
    const std::string line(1000, 'x');
    Log::SetConsole(false);
    for (int run = 0; run < 3; ++run) {
        Log::OpenFile(file);
        for (std::size_t i = 0; i < 1500; ++i) {
            Log::Info(line);
        }
        Log::CloseFile();
    }
    Log::SetConsole(true);
    Log::ClearHistory();
    EXPECT_LE(fs::file_size(file), Log::kMaxFileBytes);
    EXPECT_TRUE(fs::exists(tmp.Path() / "log.1.txt"));
    EXPECT_TRUE(fs::exists(tmp.Path() / "log.2.txt"));
    EXPECT_FALSE(fs::exists(tmp.Path() / "log.3.txt"));
    for (const auto& entry : fs::directory_iterator(tmp.Path())) {
        EXPECT_LE(entry.file_size(), Log::kMaxFileBytes) << entry.path();
    }
}

}  // namespace
