#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/storage/memory_storage.hpp"
#include "game/analytics/analytics_service.hpp"

namespace {

namespace fs = std::filesystem;
using game::AnalyticsService;

// A game played for years never makes analytics.jsonl grow without end: it is capped as the
// log is, the last two full journals kept.
TEST(AnalyticsService, TheJournalIsRotatedAndOnlyTheLastTwoAreKept) {
    engine::MemoryStorage storage;
    const fs::path data = "/data";
    storage.MakeFolders(data);
    AnalyticsService analytics(storage, data / "analytics.jsonl");
    EXPECT_EQ(analytics.Kept(1), data / "analytics.1.jsonl");
    // About 30 bytes a line: 4 MB of events.
    for (int i = 0; i < 140000; ++i) {
        analytics.LevelComplete(i);
    }
    const auto size = [&](const fs::path& file) {
        const auto found = storage.Files().find(file.generic_string());
        return found == storage.Files().end() ? std::string::npos : found->second.size();
    };
    EXPECT_LE(size(data / "analytics.jsonl"), AnalyticsService::kMaxFileBytes);
    EXPECT_NE(size(data / "analytics.1.jsonl"), std::string::npos);
    EXPECT_NE(size(data / "analytics.2.jsonl"), std::string::npos);
    EXPECT_EQ(size(data / "analytics.3.jsonl"), std::string::npos);
    EXPECT_EQ(storage.Files().size(), 3u);
    for (const auto& [path, content] : storage.Files()) {
        EXPECT_LE(content.size(), AnalyticsService::kMaxFileBytes + 64) << path;
        EXPECT_TRUE(content.ends_with("}\n")) << path << ": whole lines only";
    }
    // The newest events are in the journal itself.
    EXPECT_NE(storage.Files().at("/data/analytics.jsonl").find("\"level\":139999"),
              std::string::npos);
}

}  // namespace
