/*
 * Checks how ReadTextFile tells readable text from what it must refuse, using real entries in a
 * temporary folder. A table pairs each entry with the expected problem and a piece of the message,
 * and text must be present just when the problem is None. The second test covers a file that
 * exists but cannot be opened.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/text_file.hpp"
#include "storage_test_folder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::ReadTextFile;
using engine::TextFile;

// Files that are no level, script or preference file: each is refused at once, none is waited
// for or read without end, and the error names the file and what it is.
TEST(TextFile, OnlyRegularFilesUpToTheLimitAreRead) {
    const StorageTestFolder folder;
    const fs::path dir = folder.Path();
    std::ofstream(dir / "ok.json") << "{}";
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
    // plain open would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero.txt");
    fs::create_directory(dir / "folder.txt");
    { std::ofstream big(dir / "big.txt"); }
    // One byte over the limit is the smallest size that must be refused.
    fs::resize_file(dir / "big.txt", engine::kMaxTextFileBytes + 1);  // sparse: costs nothing
    fs::create_symlink(dir / "ok.json", dir / "link.json");

    const struct {
        const char* name;
        TextFile::Problem problem;
        const char* says;
    } cases[] = {
        {"ok.json", TextFile::Problem::None, ""},
        {"link.json", TextFile::Problem::None, ""},
        {"fifo.txt", TextFile::Problem::NotRegular, "is a FIFO, not a file"},
        {"zero.txt", TextFile::Problem::NotRegular, "is a device, not a file"},
        {"folder.txt", TextFile::Problem::NotRegular, "is a folder, not a file"},
        {"big.txt", TextFile::Problem::TooLarge, "larger than 4194304 bytes"},
        {"missing.txt", TextFile::Problem::Missing, "cannot open it"},
    };
    for (const auto& c : cases) {
        const TextFile file = ReadTextFile(dir / c.name);
        EXPECT_EQ(file.problem, c.problem) << c.name;
        EXPECT_EQ(file.text.has_value(), c.problem == TextFile::Problem::None) << c.name;
        if (c.problem != TextFile::Problem::None) {
            // Searching backwards from position 0 can match only at the start, so the message must
            // open with the full path and a colon.
            EXPECT_EQ(file.error.rfind((dir / c.name).string() + ": ", 0), 0u) << file.error;
            EXPECT_NE(file.error.find(c.says), std::string::npos) << file.error;
        }
    }
    EXPECT_EQ(ReadTextFile(dir / "ok.json").text, "{}");
    // The text is two bytes long, so a limit of 1 passed by the caller refuses it.
    EXPECT_EQ(ReadTextFile(dir / "ok.json", 1).problem, TextFile::Problem::TooLarge);
}

TEST(TextFile, AFileThatCannotBeOpenedIsUnreadableNotMissing) {
    // Permission bits do not stop root, so the open below would succeed.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    const StorageTestFolder folder;
    const fs::path file = folder.Path() / "prefs.json";
    std::ofstream(file) << "{}";
    fs::permissions(file, fs::perms::none);
    const TextFile read = ReadTextFile(file);
    EXPECT_EQ(read.problem, TextFile::Problem::Unreadable);
    EXPECT_NE(read.error.find("Permission denied"), std::string::npos) << read.error;
    fs::permissions(file, fs::perms::owner_all);
}

}  // namespace
