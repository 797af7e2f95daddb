#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Where the preference document is kept: prefs.json in the data folder, or (in the browser)
// an entry of the page's local storage. The store keeps the rules; a medium only moves text.
class PreferenceMedium {
  public:
    virtual ~PreferenceMedium() = default;
    // Names the document in log lines.
    virtual std::string Name() const = 0;
    // The document's text; nothing when there is none yet. Throws std::runtime_error when
    // it is there but cannot be read.
    virtual std::optional<std::string> Read() const = 0;
    // Replaces the document all at once; throws std::runtime_error when it cannot.
    virtual void Write(const std::string& text) = 0;
    // Keeps an unreadable document under another name and says where; throws when it cannot.
    virtual std::string MoveAside() = 0;
};

// 32-bit signed integers by key, kept in prefs.json in the data folder. Every change is
// written at once, atomically. A file that cannot be read is moved aside and the store
// starts empty; a failed write is logged and the value stays in memory.
class PreferenceStore {
  public:
    static constexpr const char* kFileName = "prefs.json";

    // Loads <folder>/prefs.json; a missing file is an empty store.
    explicit PreferenceStore(std::filesystem::path folder);
    // Loads from another medium, with the same rules.
    explicit PreferenceStore(std::unique_ptr<PreferenceMedium> medium);
    // A store that never touches the disk.
    static PreferenceStore InMemory();

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, int32_t value);
    // Throws ArgumentOutOfRange("value") for values outside 32 bits; nothing is stored.
    // Unsigned arguments are ambiguous on purpose: cast them where the range is known.
    void SetInt(std::string_view key, int64_t value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // The backing file; empty for an in-memory store.
    const std::filesystem::path& File() const { return file_; }

  private:
    PreferenceStore() = default;
    void Load();
    void Save();

    std::filesystem::path file_;
    std::unique_ptr<PreferenceMedium> medium_;  // null for an in-memory store
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
    bool unsaved_ = false;  // the last write failed: the next change writes everything
};

}  // namespace engine
