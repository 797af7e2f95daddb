#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace engine {
class FileStorage;
}

namespace game {

// Level reports, one JSON object per line appended to a file (analytics.jsonl in the data
// folder). Delivery beyond the file is not ours; a write that fails is logged once and the
// game goes on.
class AnalyticsService {
  public:
    // An empty file keeps nothing; the storage outlives the service.
    AnalyticsService(engine::FileStorage& storage, std::filesystem::path file);

    // {"event":"level_start","level":N}
    void LevelStart(std::int32_t levelIndex);
    // {"event":"level_complete","level":N}
    void LevelComplete(std::int32_t levelIndex);
    // {"event":"custom","name":NAME,"params":{...}}
    void CustomEvent(const std::string& name, const std::map<std::string, std::int32_t>& params);

    const std::filesystem::path& File() const { return file_; }

    // The journal is capped as the log is: past kMaxFileBytes it becomes analytics.1.jsonl
    // (and that analytics.2.jsonl); the oldest goes.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 20;
    static constexpr int kKeptFiles = 2;
    // analytics.<n>.jsonl beside the journal.
    std::filesystem::path Kept(int n) const;

  private:
    void Append(const std::string& line);
    void Rotate();

    engine::FileStorage& storage_;
    std::filesystem::path file_;
    bool errorLogged_ = false;
};

}  // namespace game
