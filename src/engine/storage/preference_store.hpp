#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class FileStorage;

// Where the preference document is kept: prefs.json in the data folder, or (in the browser)
// an entry of the page's local storage. The store keeps the rules; a medium only moves text.
class PreferenceMedium {
  public:
    struct Found {
        enum class Kind {
            Missing,     // nothing stored yet: a first run
            Text,        // the document's text
            Unreadable,  // there but cannot be read: never replace it
            Broken,      // there but not text the store can take: move it aside
        };
        Kind kind = Kind::Missing;
        std::string text;
        std::string error;  // names the document and what is wrong
    };

    virtual ~PreferenceMedium() = default;
    // Names the document in log lines.
    virtual std::string Name() const = 0;
    virtual Found Read() const = 0;
    // Replaces the document all at once; throws std::runtime_error when it cannot.
    virtual void Write(const std::string& text) = 0;
    // Keep the document under another name and say where; throw std::runtime_error when they
    // cannot. Moving leaves nothing under the old name; copying leaves the original.
    virtual std::string MoveAside() = 0;
    virtual std::string CopyAside() = 0;
};

// 32-bit signed integers by key, kept in prefs.json in the data folder. Every change is
// written at once, atomically. Reading keeps what it can: a key of the wrong type or range
// is dropped with an error naming it, the original file is kept aside as evidence and the
// rest is kept. A file that exists but cannot be read (permissions, not a regular file) is
// never replaced: the store then saves nothing for the run. A failed write is logged and the
// value stays in memory.
class PreferenceStore {
  public:
    static constexpr const char* kFileName = "prefs.json";

    // Loads <folder>/prefs.json from the storage (which outlives the store); a missing file is
    // an empty store. Temporary files left by writes that were cut short (the process killed)
    // are removed first.
    PreferenceStore(FileStorage& storage, std::filesystem::path folder);
    // Keeps the document on another medium (the browser's local storage), with the same rules.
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

    // The backing file; empty for an in-memory store or another medium.
    const std::filesystem::path& File() const { return file_; }
    // False when the document could not be read and is left alone: changes live in memory
    // only.
    bool Saving() const { return medium_ != nullptr && !readOnly_; }

    // The values of a preference document, in file order, with the faults found. Never
    // throws; linear in the size of the text apart from the keys' lookups.
    struct Parsed {
        std::vector<std::pair<std::string, int32_t>> values;  // a repeated key: the last wins
        std::vector<std::string> faults;  // one per dropped key, or the document's own fault
    };
    static Parsed ParseText(std::string_view text);

  private:
    struct Entry {
        std::uint64_t order = 0;  // keys are written in the order they were first set
        int32_t value = 0;
    };

    PreferenceStore() = default;
    void Load();
    void RemoveStaleTemporaryFiles(FileStorage& storage) const;
    void Save();

    std::filesystem::path file_;
    std::unique_ptr<PreferenceMedium> medium_;  // null for an in-memory store
    std::map<std::string, Entry, std::less<>> values_;
    std::uint64_t nextOrder_ = 0;
    bool unsaved_ = false;   // the last write failed: the next change writes everything
    bool readOnly_ = false;  // the file exists but cannot be read: never overwrite it
};

}  // namespace engine
