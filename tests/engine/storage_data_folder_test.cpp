/*
 * Checks how the game finds its data folder and replaces files in it without ever leaving a
 * half-written one. Folder lookups run under EnvGuard, which swaps environment variables for one
 * scope, and the tests do their file work in a StorageTestFolder. The write tests first put a good
 * file in place, then write again or force a failure, and compare contents, permissions and the
 * folder's full listing. The size-limit case runs in a forked child, which reports back through
 * its exit code.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/storage/data_folder.hpp"
#include "storage_test_folder.hpp"

namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for the test and puts it back afterwards.
class EnvGuard {
  public:
    EnvGuard(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string because the pointer from getenv may go stale once setenv or
            // unsetenv changes the variable.
            old_ = old;
        }
        // Null and "" are different cases: null removes the variable, "" leaves it set but empty.
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A copy would put the old value back a second time, perhaps over a newer guard's setting.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;
    ~EnvGuard() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive the guard; the callers here pass string
    // literals.
    const char* name_;
    // Empty when the variable was not set before, so the destructor unsets it rather than setting
    // it to "".
    std::optional<std::string> old_;
};

// Returns bare names in a set, so the unspecified order of directory_iterator does not matter and
// one comparison also catches stray files.
std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(DataFolder, ResolvesInOrderAndCreatesTheFolder) {
    StorageTestFolder tmp;
    const fs::path home = tmp.Path() / "home";
    const fs::path xdg = tmp.Path() / "xdg";
    const fs::path override = tmp.Path() / "chosen" / "deep";
    struct Case {
        const char* name;
        std::optional<fs::path> override;
        const char* xdg;
        fs::path expected;
    };
    const Case cases[] = {
        {"override wins", override, xdg.c_str(), override},
        {"xdg set", std::nullopt, xdg.c_str(), xdg / "tracklay"},
        {"xdg empty", std::nullopt, "", home / ".local/share/tracklay"},
        {"xdg unset", std::nullopt, nullptr, home / ".local/share/tracklay"},
    };
    EnvGuard homeGuard("HOME", home.c_str());
    for (const auto& c : cases) {
        // The last two cases expect the same folder, so it is removed first; otherwise the later
        // case would pass without creating anything.
        fs::remove_all(c.expected);
        EnvGuard xdgGuard("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(engine::ResolveDataFolder(c.override), c.expected) << c.name;
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.name;
        // A second call finds the folder already there.
        EXPECT_EQ(engine::ResolveDataFolder(c.override), c.expected) << c.name;
    }
}

TEST(DataFolder, FailsClearlyWhenItCannotBeFound) {
    StorageTestFolder tmp;
    {
        EnvGuard home("HOME", nullptr);
        // An empty XDG_DATA_HOME counts as unset, and with HOME gone too there is nothing left to
        // build a path from.
        EnvGuard xdg("XDG_DATA_HOME", "");
        EXPECT_THROW(engine::ResolveDataFolder(std::nullopt), std::runtime_error);
    }
    const fs::path file = tmp.Path() / "a-file";
    WriteTestFile(file, "x");
    try {
        // The parent is a regular file, so no folder can be made below it.
        engine::ResolveDataFolder(file / "below");
        FAIL() << "expected a failure";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot create the data folder"), std::string::npos)
            << e.what();
    }
    EXPECT_THROW(engine::ResolveDataFolder(file), std::runtime_error);
}

TEST(DataFolder, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
    StorageTestFolder tmp;
    const fs::path file = tmp.Path() / "prefs.json";
    engine::WriteFileAtomically(file, "first");
    // The length is given because the text holds a NUL: 6 + 1 + 6 = 13 bytes, where a plain C
    // string would stop after "second".
    engine::WriteFileAtomically(file, std::string("second\0binary", 13));
    EXPECT_EQ(ReadTestFile(file), std::string("second\0binary", 13));
    engine::WriteFileAtomically(file, "");
    EXPECT_EQ(ReadTestFile(file), "");
    EXPECT_EQ(Entries(tmp.Path()), std::set<std::string>{"prefs.json"});
}

// A file the player made private (or shared) stays so after the game replaces it; a new
// file is readable by its owner's group and others, as the game's other files are.
TEST(DataFolder, AtomicWriteKeepsTheReplacedFilesPermissions) {
    StorageTestFolder tmp;
    const fs::path file = tmp.Path() / "prefs.json";
    engine::WriteFileAtomically(file, "new");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0644));
    // 0666 has write bits that a usual umask strips from new files, and 0400 would stop an
    // ordinary user from opening the old file for writing.
    for (const auto mode : {fs::perms(0600), fs::perms(0640), fs::perms(0666), fs::perms(0400)}) {
        fs::permissions(file, mode);
        engine::WriteFileAtomically(file, "again");
        EXPECT_EQ(fs::status(file).permissions(), mode) << std::oct << static_cast<int>(mode);
        EXPECT_EQ(ReadTestFile(file), "again");
    }
}

// Under a file-size limit a write that would pass it fails with an error instead of the
// process being killed, and the old file stays whole.
TEST(DataFolder, AWritePastTheFileSizeLimitFailsInsteadOfKillingTheGame) {
    StorageTestFolder tmp;
    const fs::path file = tmp.Path() / "prefs.json";
    engine::WriteFileAtomically(file, "old");
    // The limit is set in a child because it holds for the whole process, and an ordinary process
    // cannot raise a lowered hard limit again.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Must come before the write: the default action of SIGXFSZ ends the process.
        engine::IgnoreFileSizeSignal();
        const struct rlimit limit { 1000, 1000 };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            engine::WriteFileAtomically(file, std::string(5000, 'x'));
        } catch (const std::runtime_error& e) {
            // Exit codes: 0 for the expected error, 2 for another runtime_error, 3 when nothing
            // was thrown. _Exit runs no destructors or exit handlers, so the child leaves the
            // parent's folder and test run alone.
            std::_Exit(std::string(e.what()).find("File too large") != std::string::npos ? 0 : 2);
        }
        std::_Exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only after a normal exit, so this check has to stop the test
    // first.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadTestFile(file), "old");
    EXPECT_EQ(Entries(tmp.Path()), std::set<std::string>{"prefs.json"});
}

TEST(DataFolder, FailedAtomicWriteKeepsTheOldFile) {
    StorageTestFolder tmp;
    // A folder in the way makes the final rename fail after the temporary file is written.
    const fs::path blocked = tmp.Path() / "blocked";
    WriteTestFile(blocked / "inside", "old");
    EXPECT_THROW(engine::WriteFileAtomically(blocked, "new"), std::runtime_error);
    EXPECT_EQ(ReadTestFile(blocked / "inside"), "old");
    EXPECT_EQ(Entries(tmp.Path()), std::set<std::string>{"blocked"});

    EXPECT_THROW(engine::WriteFileAtomically(tmp.Path() / "missing" / "f", "x"),
                 std::runtime_error);
}

TEST(DataFolder, MoveAsideKeepsEveryCopy) {
    StorageTestFolder tmp;
    const fs::path file = tmp.Path() / "prefs.json";
    WriteTestFile(file, "one");
    const fs::path first = engine::MoveFileAside(file);
    WriteTestFile(file, "two");
    const fs::path second = engine::MoveFileAside(file);
    EXPECT_NE(first, second);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(first.filename().string().rfind("prefs.json.corrupt-", 0), 0u) << first;
    EXPECT_EQ(ReadTestFile(first), "one");
    EXPECT_EQ(ReadTestFile(second), "two");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_THROW(engine::MoveFileAside(file), std::runtime_error);
}

}  // namespace
