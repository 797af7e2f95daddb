#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>

#include "engine/log/log.hpp"
#include "engine/storage/preference_store.hpp"
#include "storage_test_folder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

int TemporaryFiles(const fs::path& folder) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        count += entry.path().filename().string().starts_with(".prefs.json.tmp-") ? 1 : 0;
    }
    return count;
}

// Counts on from what is stored, writing "counter" then "mirror" with the same number, for
// ever: each file written holds either the old pair or one step of the new.
[[noreturn]] void WriteUntilKilled(const fs::path& folder) {
    engine::Log::SetConsole(false);
    PreferenceStore store(TestDisk(), folder);
    std::int32_t n = store.GetInt("counter");
    store.SetInt("mirror", n);  // a kill between the two writes left it one behind
    for (;;) {
        ++n;
        store.SetInt("counter", n);
        store.SetInt("mirror", n);
    }
}

// A process writing preferences is killed at random moments. After every kill the file
// reads clean and holds the values of one complete write; the temporary file of the write
// that was cut short never piles up, and the next start removes it.
TEST(PreferenceStoreKill, KilledWritesLeaveOldOrNewValuesAndNoTemporaryFiles) {
    constexpr int kKills = 60;
    StorageTestFolder tmp;
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayUs(200, 30000);
    std::int32_t lastCounter = 0;
    int leftBehind = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            WriteUntilKilled(tmp.Path());
        }
        ::usleep(static_cast<useconds_t>(delayUs(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const int temporary = TemporaryFiles(tmp.Path());
        EXPECT_LE(temporary, 1) << "after kill " << kill;
        leftBehind += temporary;
        const fs::path file = tmp.Path() / "prefs.json";
        if (fs::exists(file)) {
            const PreferenceStore::Parsed parsed = PreferenceStore::ParseText(ReadTestFile(file));
            EXPECT_TRUE(parsed.faults.empty()) << "after kill " << kill;
            const std::map<std::string, std::int32_t> values(parsed.values.begin(),
                                                             parsed.values.end());
            const std::int32_t counter = values.count("counter") ? values.at("counter") : 0;
            const std::int32_t mirror = values.count("mirror") ? values.at("mirror") : 0;
            EXPECT_TRUE(counter == mirror || counter == mirror + 1)
                << counter << " " << mirror << " after kill " << kill;
            EXPECT_GE(counter, lastCounter);
            lastCounter = counter;
        }
        engine::Log::ClearHistory();
        const PreferenceStore restarted(TestDisk(), tmp.Path());
        EXPECT_EQ(TemporaryFiles(tmp.Path()), 0);
        EXPECT_EQ(engine::Log::ErrorCount(), 0u);
    }
    EXPECT_GT(lastCounter, 0);  // the writer got going
    std::cout << kKills << " kills, " << lastCounter << " writes survived, " << leftBehind
              << " temporary files removed at the next start\n";
}

}  // namespace
