#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class FileStorage;

// Where the preference document is kept: prefs.json in the data folder, or (in the browser)
// an entry of the page's local storage. The store keeps the rules; a medium only moves text.
// Other games (a second window on the same data folder, another tab) may write the same
// document, so the store never writes its own copy blindly: it asks the medium to Update,
// merging what it changed into what is stored at that moment.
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
    // Given what is stored now, the text to store instead (nothing leaves it as it is).
    using Change = std::function<std::optional<std::string>(const Found& stored)>;

    virtual ~PreferenceMedium() = default;
    // Names the document in log lines.
    virtual std::string Name() const = 0;
    // What is stored now.
    virtual Found Read() const = 0;
    // Reads what is stored now, hands it to change and writes what change returns, as one
    // step no other writer comes between: the desktop holds the data folder's lock file
    // meanwhile. This default reads and writes without a lock, for a medium whose writers
    // cannot run at the same moment (the browser's tabs each run on their own main thread,
    // and a storage write is whole). Throws std::runtime_error when it cannot read, lock or
    // write; what change throws passes through. Either way nothing is written then.
    virtual void Update(const Change& change);
    // Keep the document under another name and say where; throw std::runtime_error when they
    // cannot. Moving leaves nothing under the old name; copying leaves the original. Called
    // from inside Update's change too.
    virtual std::string MoveAside() = 0;
    virtual std::string CopyAside() = 0;

  protected:
    // Replaces the document all at once; throws std::runtime_error when it cannot.
    virtual void Write(const std::string& text) = 0;
};

// 32-bit signed integers by key, kept in prefs.json in the data folder. Every change is
// written at once, atomically, and only what this game changed: each write reads the document
// as it is at that moment (under the data folder's lock file), puts this game's changed and
// deleted keys into it and writes it back, so two games on one data folder never erase each
// other's progress; what the other game wrote meanwhile is taken in and announced.
//
// Reading keeps what it can: a key of the wrong type or range is dropped with an error naming
// it, a damaged document keeps every key whose own bytes are intact, and the original is kept
// aside as evidence before the mended document is written. A document that exists but cannot
// be read (permissions, not a regular file) is never replaced. A write that fails (a full
// disk, a read-only folder) is logged, the changes stay in memory and every later change tries
// again; listeners hear when saving stops working and when it works again.
class PreferenceStore {
  public:
    static constexpr const char* kFileName = "prefs.json";

    // Loads <folder>/prefs.json from the storage (which outlives the store); a missing file is
    // an empty store. Temporary files left by writes that were cut short (the process killed)
    // are removed first, under the data folder's lock, so none that another game is still
    // writing.
    PreferenceStore(FileStorage& storage, std::filesystem::path folder);
    // Keeps the document on another medium (the browser's local storage), with the same rules.
    explicit PreferenceStore(std::unique_ptr<PreferenceMedium> medium);
    // A store that never touches the disk.
    static PreferenceStore InMemory();
    PreferenceStore(PreferenceStore&&) noexcept;
    PreferenceStore& operator=(PreferenceStore&&) noexcept;
    ~PreferenceStore();

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, int32_t value);
    // Throws ArgumentOutOfRange("value") for values outside 32 bits; nothing is stored.
    // Unsigned arguments are ambiguous on purpose: cast them where the range is known.
    void SetInt(std::string_view key, int64_t value);
    // Adds delta to the value (an absent key counts as 0), held within [min, max]. Written as
    // a sum: what another game added to the stored value meanwhile is kept (coins earned in
    // two windows both count).
    void AddInt(std::string_view key, int64_t delta,
                int32_t min = std::numeric_limits<int32_t>::min(),
                int32_t max = std::numeric_limits<int32_t>::max());
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // While a batch lives, changes are held back; they are written in one go when the last
    // open batch ends (a progress reset is one write: all of it or none of it).
    class Batch {
      public:
        explicit Batch(PreferenceStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        PreferenceStore& store_;
    };

    // Reads what is stored now and takes in what others changed: every key this game has not
    // changed since its last write follows the stored document. A damaged or unreadable
    // document is left for the next write to deal with. For a medium that hears of others'
    // writes (the browser's storage event); writes take in the same on their own.
    void Refresh();

    // A listener stays while its subscription lives (and the store does).
    class Subscription {
      public:
        Subscription() = default;
        Subscription(Subscription&&) noexcept = default;
        Subscription& operator=(Subscription&&) noexcept;
        ~Subscription();
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;

      private:
        friend class PreferenceStore;
        struct Listeners;
        Subscription(std::weak_ptr<Listeners> listeners, int id)
            : listeners_(std::move(listeners)), id_(id) {}
        void Reset();
        std::weak_ptr<Listeners> listeners_;
        int id_ = 0;
    };
    // Keys whose values another game (or tab) changed, as a write or Refresh took them in.
    using KeysListener = std::function<void(const std::vector<std::string>& keys)>;
    [[nodiscard]] Subscription OnStoredChange(KeysListener listener);
    // Saving stopped working (false, with the reason) or works again (true).
    using SavingListener = std::function<void(bool saving, const std::string& why)>;
    [[nodiscard]] Subscription OnSavingChange(SavingListener listener);

    // The backing file; empty for an in-memory store or another medium.
    const std::filesystem::path& File() const { return file_; }
    // True while changes reach the document: false for an in-memory store, while writing
    // fails, and while the document cannot be read and is left alone.
    bool Saving() const { return medium_ != nullptr && !failing_; }
    // Changes stay in memory only because the document cannot be written (or read) now.
    bool Failing() const { return failing_; }
    // What the player is still to be told about saving, kept until told (SavingNewsTold), so
    // a notice shows once however often the scene is built again: saving stopped working,
    // or it works again after the player was told that it had stopped.
    enum class SavingNews { None, Stopped, WorksAgain };
    SavingNews PendingSavingNews() const { return news_; }
    void SavingNewsTold();

    // The values of a preference document, in file order, with the faults found. Never
    // throws; linear in the size of the text.
    struct Parsed {
        std::vector<std::pair<std::string, int32_t>> values;  // a repeated key: the last wins
        std::vector<std::string> faults;                      // one per dropped key or damaged spot
    };
    static Parsed ParseText(std::string_view text);
    // The document as the store writes it: one key a line, in the given order.
    static std::string FormatText(const std::vector<std::pair<std::string, int32_t>>& values);

  private:
    using Values = std::vector<std::pair<std::string, int32_t>>;
    struct Entry {
        std::uint64_t order = 0;  // keys are written in the order they were first set
        int32_t value = 0;
    };
    // A change not yet written.
    struct Pending {
        enum class Kind { Set, Add, Delete };
        Kind kind = Kind::Set;
        int32_t value = 0;  // Set
        int64_t delta = 0;  // Add, within [min, max]
        int32_t min = 0;
        int32_t max = 0;
        std::uint64_t order = 0;
    };

    PreferenceStore();
    void Load();
    void RemoveStaleTemporaryFiles(FileStorage& storage) const;
    void Record(std::string_view key, Pending change);
    void Save();
    Values BaseOf(const PreferenceMedium::Found& stored);
    Values Merged(Values base) const;
    void Adopt(Values stored);
    void Failed(const std::string& why);
    void Succeeded();

    std::filesystem::path file_;
    std::unique_ptr<PreferenceMedium> medium_;          // null for an in-memory store
    std::map<std::string, Entry, std::less<>> values_;  // what the game sees
    Values stored_;                                     // the document as last read or written
    std::map<std::string, Pending, std::less<>> pending_;
    bool clearAll_ = false;    // DeleteAll not yet written
    bool mend_ = false;        // the document read at start is damaged: write it mended
    std::string damagedText_;  // that document, whose faults are logged already
    std::uint64_t nextOrder_ = 0;
    int batches_ = 0;
    bool failing_ = false;
    SavingNews news_ = SavingNews::None;
    bool toldStopped_ = false;  // the player knows saving stopped: tell them when it works
    std::string lastProblem_;   // logged already: the same failure is not logged again
    std::shared_ptr<Subscription::Listeners> listeners_;
};

}  // namespace engine
