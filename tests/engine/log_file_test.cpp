#include <gtest/gtest.h>

#include <filesystem>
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
