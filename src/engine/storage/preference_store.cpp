/*
 * Holds integer settings in memory and merges local changes into a shared document instead of
 * overwriting it. stored_ is the document as last known, pending_ the changes not yet written, and
 * values_ the result the game reads. A setter goes through Record, which updates values_ and
 * pending_ and calls Save; there BaseOf turns the document's current content into a base, Merged
 * puts the pending changes on it and the medium writes the outcome. Pending changes are dropped
 * only after a successful write, so a failed one is retried by a later Save. Adopt then takes the
 * written values in and tells listeners which keys others changed.
 */
#include "engine/storage/preference_store.hpp"

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>

#include "engine/core/errors.hpp"
#include "engine/log/log.hpp"
#include "engine/storage/data_folder.hpp"
#include "engine/storage/file_storage.hpp"
#include "engine/storage/text_file.hpp"

namespace engine {

// The store owns this block and each subscription only watches it through a weak pointer, so
// either may go first. Both lists draw from one id counter, which lets Reset search both with a
// single id.
struct PreferenceStore::Subscription::Listeners {
    int nextId = 1;
    std::vector<std::pair<int, KeysListener>> keys;
    std::vector<std::pair<int, SavingListener>> saving;
};

namespace {

// prefs.json in the data folder, on the game's storage; every update holds the data
// folder's lock file.
class StorageMedium : public PreferenceMedium {
  public:
    StorageMedium(FileStorage& storage, std::filesystem::path file)
        : storage_(storage), file_(std::move(file)) {}
    std::string Name() const override { return file_.string(); }
    Found Read() const override {
        TextFile file = storage_.ReadText(file_);
        Found found;
        // Carried over for every kind, since BaseOf and Load put it into their messages.
        found.error = std::move(file.error);
        if (file.problem == TextFile::Problem::Missing) {
            found.kind = Found::Kind::Missing;
        } else if (file.problem == TextFile::Problem::NotRegular ||
                   file.problem == TextFile::Problem::Unreadable) {
            found.kind = Found::Kind::Unreadable;
        } else if (!file.text) {
            // What remains without text, such as a file over the size limit, counts as broken, and
            // BaseOf moves such a document aside. The kinds that must not be touched therefore
            // have to be sorted out before this branch.
            found.kind = Found::Kind::Broken;
        } else {
            found.kind = Found::Kind::Text;
            found.text = std::move(*file.text);
        }
        return found;
    }
    void Update(const Change& change) override {
        // Held until the function returns, so the read, the merge, any moving or copying aside and
        // the write all happen under one lock.
        const auto lock = storage_.Lock(file_.parent_path() / kDataFolderLock, kDataFolderLockWait);
        PreferenceMedium::Update(change);
    }
    std::string MoveAside() override { return storage_.MoveAside(file_).string(); }
    std::string CopyAside() override { return storage_.CopyAside(file_).string(); }

  protected:
    void Write(const std::string& text) override { storage_.WriteAtomically(file_, text); }

  private:
    FileStorage& storage_;
    std::filesystem::path file_;
};

// A repeated key keeps its first place and its last value.
std::vector<std::pair<std::string, int32_t>> WithoutRepeats(
    std::vector<std::pair<std::string, int32_t>> values) {
    // Maps each key to its index in out: a=1, b=2, a=3 comes out as a=3, b=2.
    std::map<std::string, std::size_t, std::less<>> at;
    std::vector<std::pair<std::string, int32_t>> out;
    out.reserve(values.size());
    for (auto& [key, value] : values) {
        const auto [it, added] = at.try_emplace(key, out.size());
        if (added) {
            out.emplace_back(std::move(key), value);
        } else {
            out[it->second].second = value;
        }
    }
    return out;
}

// Takes 64 bits so that a sum past the 32-bit range arrives whole and lands on a bound instead of
// wrapping.
int32_t Clamped(int64_t value, int32_t min, int32_t max) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, min, max));
}

// Calls every listener still subscribed when its turn comes: one may subscribe or leave
// (its owner destroyed) while the others are told.
template <typename Listener, typename... Args>
void Tell(const std::vector<std::pair<int, Listener>>& live, const Args&... args) {
    // Ids are noted first because a listener may add to or erase from live, which would invalidate
    // iterators. One added during the round is not called in it.
    std::vector<int> ids;
    for (const auto& item : live) {
        ids.push_back(item.first);
    }
    for (const int id : ids) {
        const auto it = std::find_if(live.begin(), live.end(),
                                     [id](const auto& item) { return item.first == id; });
        if (it != live.end()) {
            // Copied because the listener may unsubscribe itself, which would destroy the stored
            // function while it runs.
            const Listener listener = it->second;
            listener(args...);
        }
    }
}

}  // namespace

// When change returns nothing or throws, Write is not reached and the document stays as change
// left it.
void PreferenceMedium::Update(const Change& change) {
    if (const std::optional<std::string> text = change(Read())) {
        Write(*text);
    }
}

// The other constructors delegate here first, so listeners_ exists before Load reaches Adopt,
// which uses it. With medium_ left null, this alone is the in-memory store.
PreferenceStore::PreferenceStore() : listeners_(std::make_shared<Subscription::Listeners>()) {}

PreferenceStore::PreferenceStore(FileStorage& storage, std::filesystem::path folder)
    : PreferenceStore() {
    // Set first, as both the medium and the removal of temporary files take their paths from it.
    file_ = std::move(folder) / kFileName;
    medium_ = std::make_unique<StorageMedium>(storage, file_);
    RemoveStaleTemporaryFiles(storage);
    Load();
}

PreferenceStore::PreferenceStore(std::unique_ptr<PreferenceMedium> medium) : PreferenceStore() {
    medium_ = std::move(medium);
    if (medium_) {
        Load();
    }
}

PreferenceStore PreferenceStore::InMemory() {
    return PreferenceStore();
}

PreferenceStore::PreferenceStore(PreferenceStore&&) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&&) noexcept = default;
PreferenceStore::~PreferenceStore() = default;

void PreferenceStore::RemoveStaleTemporaryFiles(FileStorage& storage) const {
    // WriteFileAtomically names its temporary files .<name>.tmp-XXXXXX; one is left behind
    // only when the process died in the middle of a write.
    const std::string name = file_.filename().string();
    // The engine:: prefix is needed because the member of the same name hides the free function.
    const int removed = engine::RemoveStaleTemporaryFiles(
        storage, {file_.parent_path()}, file_.parent_path() / kDataFolderLock,
        [&](std::string_view entry) { return IsTemporaryFileOf(entry, name); });
    if (removed > 0) {
        Log::Info("removed " + std::to_string(removed) +
                  " temporary preference files left by an interrupted write");
    }
}

void PreferenceStore::Load() {
    const PreferenceMedium::Found found = medium_->Read();
    const std::string name = medium_->Name();
    using Kind = PreferenceMedium::Found::Kind;
    if (found.kind == Kind::Missing) {
        return;  // first run
    }
    if (found.kind == Kind::Unreadable) {
        // Set directly instead of through Failed: during construction nobody can have subscribed
        // yet, so the state and the pending news are all there is to leave behind.
        failing_ = true;
        news_ = SavingNews::Stopped;
        // Worded exactly like the exception BaseOf throws for an unreadable document, so when a
        // later Save fails for the same reason, Failed finds it equal to lastProblem_ and does not
        // log it again.
        lastProblem_ = "cannot read preferences " + found.error + "; it is left as it is";
        Log::Error(lastProblem_ + " and nothing is saved until it can be read");
        return;
    }
    if (found.kind == Kind::Broken) {
        // With no change pending, Save would return early; this flag makes it go through to
        // BaseOf.
        mend_ = true;  // the write moves it aside
        Save();
        return;
    }
    Parsed parsed = ParseText(found.text);
    // The intact keys are taken in even when there are faults, so the game has them whether or not
    // the mending write below succeeds.
    Adopt(WithoutRepeats(std::move(parsed.values)));
    if (parsed.faults.empty()) {
        return;
    }
    for (const std::string& fault : parsed.faults) {
        Log::Error("preferences " + name + ": " + fault);
    }
    // Lets BaseOf recognize the same text when Save reads it again, so the faults logged just
    // above are not logged twice.
    damagedText_ = found.text;
    mend_ = true;
    Save();
}

// Gives the values that pending changes are applied to, chosen by the state of the document. Runs
// inside the medium's Update, so an exception from here means nothing is written.
PreferenceStore::Values PreferenceStore::BaseOf(const PreferenceMedium::Found& stored) {
    using Kind = PreferenceMedium::Found::Kind;
    const std::string name = medium_->Name();
    switch (stored.kind) {
        case Kind::Missing:
            // Gone since it was read (or never there): what this game knew of it stays.
            return stored_;
        case Kind::Unreadable:
            throw std::runtime_error("cannot read preferences " + stored.error +
                                     "; it is left as it is");
        case Kind::Broken: {
            // If moving fails, the exception ends the update before anything is written over the
            // broken document.
            const std::string aside = medium_->MoveAside();
            Log::Error("cannot read preferences " + stored.error + "; moved aside to " + aside +
                       (stored_.empty() ? "; starting with empty preferences"
                                        : "; the values this game holds are written anew"));
            return stored_;
        }
        case Kind::Text:
            break;
    }
    Parsed parsed = ParseText(stored.text);
    Values base = WithoutRepeats(std::move(parsed.values));
    if (parsed.faults.empty()) {
        return base;
    }
    // A different text means the document was damaged after the start, so its faults are news.
    if (stored.text != damagedText_) {
        for (const std::string& fault : parsed.faults) {
            Log::Error("preferences " + name + ": " + fault);
        }
    }
    std::string aside;
    try {
        aside = medium_->CopyAside();
    } catch (const std::runtime_error& e) {
        // Without a copy the original is the only evidence: it is not replaced.
        throw std::runtime_error("the damaged preferences " + name +
                                 " are not replaced without a copy: " + e.what());
    }
    // A key the damage cost, this game still holds.
    std::set<std::string, std::less<>> kept;
    // What the document still holds wins over stored_. If a=5 survived and stored_ has a=1 and
    // b=2, the base becomes a=5, b=2.
    for (const auto& item : base) {
        kept.insert(item.first);
    }
    for (const auto& item : stored_) {
        if (!kept.contains(item.first)) {
            base.push_back(item);
        }
    }
    Log::Error("preferences " + name + ": kept " + std::to_string(base.size()) +
               " values, the original is kept as " + aside);
    return base;
}

// Applies this game's unwritten changes to base without touching the store. Keys in base keep
// their places, deleted ones drop out and new ones go to the end.
PreferenceStore::Values PreferenceStore::Merged(Values base) const {
    // Clearing comes before the pending changes because DeleteAll empties pending_: whatever is in
    // there now was set afterwards and must survive.
    if (clearAll_) {
        base.clear();
    }
    Values out;
    out.reserve(base.size() + pending_.size());
    std::set<std::string, std::less<>> seen;
    const auto apply = [](const Pending& change, std::optional<int32_t> value) {
        switch (change.kind) {
            case Pending::Kind::Set:
                return std::optional<int32_t>(change.value);
            case Pending::Kind::Add:
                // The delta goes onto the value passed in, not onto the one this game last saw.
                // With 10 known, +5 pending and 12 stored meanwhile by another game, the result is
                // 17.
                return std::optional<int32_t>(
                    Clamped(value.value_or(0) + change.delta, change.min, change.max));
            case Pending::Kind::Delete:
                break;
        }
        return std::optional<int32_t>();
    };
    for (auto& [key, value] : base) {
        // Must come before the key is moved into out, which leaves the string unspecified.
        seen.insert(key);
        const auto change = pending_.find(key);
        if (change == pending_.end()) {
            out.emplace_back(std::move(key), value);
        } else if (const auto now = apply(change->second, value)) {
            out.emplace_back(std::move(key), *now);
        }
    }
    // Keys new to the document follow, in the order this game first set them.
    std::vector<const std::pair<const std::string, Pending>*> added;
    for (const auto& item : pending_) {
        if (!seen.contains(item.first) && item.second.kind != Pending::Kind::Delete) {
            added.push_back(&item);
        }
    }
    // pending_ is sorted by key, so the order of setting has to be restored from the recorded
    // numbers.
    std::sort(added.begin(), added.end(),
              [](const auto* a, const auto* b) { return a->second.order < b->second.order; });
    for (const auto* item : added) {
        // Without a stored value a sum starts from 0. Deletes were left out above, so apply
        // returns a value here and dereferencing it is valid.
        out.emplace_back(item->first, *apply(item->second, std::nullopt));
    }
    return out;
}

// Makes stored the known document and rebuilds values_ from it. Changes still pending are laid on
// top, so a Refresh cannot undo what the game has set but not yet written.
void PreferenceStore::Adopt(Values stored) {
    Values seen = Merged(stored);
    stored_ = std::move(stored);
    std::vector<std::string> changed;
    std::map<std::string, Entry, std::less<>> values;
    for (auto& [key, value] : seen) {
        const auto old = values_.find(key);
        if (old == values_.end()) {
            changed.push_back(key);
            values.emplace(std::move(key), Entry{nextOrder_++, value});
            continue;
        }
        // This game's own changes do not show up as differences: Record put them into values_
        // already. What differs came from outside.
        if (old->second.value != value) {
            changed.push_back(key);
        }
        values.emplace(std::move(key), Entry{old->second.order, value});
    }
    // Keys that vanished from the document are announced as well.
    for (const auto& [key, entry] : values_) {
        if (!values.contains(key)) {
            changed.push_back(key);
        }
    }
    // Replaced before listeners are told, so one that calls GetInt reads the new value.
    values_ = std::move(values);
    if (changed.empty()) {
        return;
    }
    std::sort(changed.begin(), changed.end());
    const auto keep = listeners_;  // the store may go while its listeners are told
    Tell(keep->keys, changed);
}

void PreferenceStore::Save() {
    if (!medium_) {
        // In memory there is nothing to write to: values_ already holds the result, and keeping
        // the changes would only let pending_ grow.
        pending_.clear();
        clearAll_ = false;
        return;
    }
    // An open batch holds everything back, and its end calls Save again. Otherwise a write needs a
    // pending change, a pending DeleteAll or a document to mend.
    if (batches_ > 0 || (pending_.empty() && !clearAll_ && !mend_)) {
        return;
    }
    // Filled inside the callback and used after it, since the merged values are to be adopted once
    // the write has succeeded.
    Values written;
    try {
        medium_->Update([&](const PreferenceMedium::Found& stored) {
            written = Merged(BaseOf(stored));
            // Keeps an empty store from creating a document. An existing text is still rewritten
            // when its last key is deleted; otherwise the old keys would come back.
            if (written.empty() && stored.kind != PreferenceMedium::Found::Kind::Text) {
                return std::optional<std::string>();  // nothing held, nothing stored
            }
            return std::optional<std::string>(FormatText(written));
        });
    } catch (const std::exception& e) {
        // pending_, clearAll_ and mend_ are left as they are, so the next Save attempts the whole
        // merge again on whatever is stored by then.
        Failed(e.what());
        return;
    }
    // Must be cleared before Adopt, which merges pending changes once more. With 10 stored and +5
    // pending, 15 was written; a leftover sum would make the game see 20.
    pending_.clear();
    clearAll_ = false;
    mend_ = false;
    damagedText_.clear();
    Adopt(std::move(written));
    Succeeded();
}

// Logging and telling follow different rules: each new reason is logged, but listeners hear only
// the step from working to failing.
void PreferenceStore::Failed(const std::string& why) {
    const bool was = failing_;
    failing_ = true;
    if (why != lastProblem_) {
        lastProblem_ = why;
        Log::Error("cannot save preferences: " + why + "; they are kept in memory and saved " +
                   "at the next change that can be written");
    }
    if (!was) {
        news_ = SavingNews::Stopped;
        const auto keep = listeners_;
        Tell(keep->saving, false, why);
    }
}

void PreferenceStore::Succeeded() {
    if (!failing_) {
        return;
    }
    failing_ = false;
    // Forgotten so that the same failure is logged again if it returns after a working spell.
    lastProblem_.clear();
    // Nothing to say when the player never heard that saving had stopped.
    news_ = toldStopped_ ? SavingNews::WorksAgain : SavingNews::None;
    toldStopped_ = false;
    Log::Info("preferences " + medium_->Name() + " are saved again");
    const auto keep = listeners_;
    Tell(keep->saving, true, std::string());
}

// Common path of the setters for single keys: works out the new value, shows it in values_, folds
// the change into pending_ and calls Save.
void PreferenceStore::Record(std::string_view key, Pending change) {
    const auto it = values_.find(key);
    std::optional<int32_t> before;
    if (it != values_.end()) {
        before = it->second.value;
    }
    // What the game sees at once.
    std::optional<int32_t> after;
    // For a delete, after stays empty, which below means the key is to go.
    if (change.kind == Pending::Kind::Set) {
        after = change.value;
    } else if (change.kind == Pending::Kind::Add) {
        after = Clamped(before.value_or(0) + change.delta, change.min, change.max);
    }
    // While saving fails, even a change without effect goes on, because each call is a chance to
    // retry the write.
    if (after == before && !failing_) {
        return;  // nothing changes: nothing to write
    }
    if (after) {
        if (it != values_.end()) {
            it->second.value = *after;
        } else {
            values_.emplace(std::string(key), Entry{nextOrder_++, *after});
        }
    } else if (it != values_.end()) {
        values_.erase(it);
    }
    // A sum is written as the change the game saw (after its bounds), so sums in a row add
    // up as they did on screen.
    if (change.kind == Pending::Kind::Add) {
        // With 95 held and a maximum of 100, adding 10 shows 100 and is recorded as +5. after is
        // always set for a sum.
        change.delta = static_cast<int64_t>(*after) - before.value_or(0);
    }
    // Folded into what is pending for the key: a sum stays a sum, anything else is what the
    // game now sees.
    auto pending = pending_.find(key);
    if (pending == pending_.end()) {
        // Numbers from the shared counter only grow, so they rank pending keys by when they were
        // first changed.
        change.order = nextOrder_++;
        pending_.emplace(std::string(key), change);
    } else if (change.kind == Pending::Kind::Add && pending->second.kind == Pending::Kind::Add) {
        // Two sums of +5 and +3 become one of +8, held within the bounds of the latest call.
        pending->second.delta += change.delta;
        pending->second.min = change.min;
        pending->second.max = change.max;
    } else {
        // Once a set or delete is involved, the result no longer depends on the stored value: set
        // 10 then add 5 becomes set 15, and a sum after a delete becomes a set as well. The key
        // keeps its first order number.
        const std::uint64_t order = pending->second.order;
        pending->second = after ? Pending{Pending::Kind::Set, *after, 0, 0, 0, order}
                                : Pending{Pending::Kind::Delete, 0, 0, 0, 0, order};
    }
    Save();
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.value;
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    // The trailing 0 for order is only a filler; Record assigns the real number or keeps the
    // earlier one.
    Record(key, Pending{Pending::Kind::Set, value, 0, 0, 0, 0});
}

void PreferenceStore::SetInt(std::string_view key, int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        throw ArgumentOutOfRange("value", "preference '" + std::string(key) + "' value " +
                                              std::to_string(value) + " does not fit in 32 bits");
    }
    // The cast selects the 32-bit overload; without it this function would call itself.
    SetInt(key, static_cast<int32_t>(value));
}

void PreferenceStore::AddInt(std::string_view key, int64_t delta, int32_t min, int32_t max) {
    // std::clamp requires min not to exceed max, so an empty range is refused before any change.
    if (min > max) {
        throw ArgumentOutOfRange("min", "preference '" + std::string(key) + "' range is empty");
    }
    // Beyond the span of 32 bits every sum lands on a bound anyway.
    constexpr int64_t kSpan = int64_t{1} << 32;
    // Also keeps the 64-bit addition in Record from overflowing for extreme arguments.
    delta = std::clamp<int64_t>(delta, -kSpan, kSpan);
    Record(key, Pending{Pending::Kind::Add, 0, delta, min, max, 0});
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    Record(key, Pending{Pending::Kind::Delete, 0, 0, 0, 0, 0});
}

void PreferenceStore::DeleteAll() {
    // stored_ is checked too: inside a batch the keys may all have been deleted from values_ while
    // the document still has them.
    if (values_.empty() && !failing_ && stored_.empty()) {
        return;
    }
    values_.clear();
    // Earlier changes are pointless once everything is cleared. Merged empties the base it reads,
    // so keys another game wrote meanwhile are deleted as well.
    pending_.clear();
    clearAll_ = true;
    Save();
}

// To be called once the player has seen the news. Only a Stopped that was shown makes Succeeded
// report later that saving works again.
void PreferenceStore::SavingNewsTold() {
    if (news_ == SavingNews::Stopped) {
        toldStopped_ = true;
    }
    news_ = SavingNews::None;
}

// Batches nest by counting, and only the end of the outermost one saves. The reference means the
// store must stay in place and outlive the batch.
PreferenceStore::Batch::Batch(PreferenceStore& store) : store_(store) {
    ++store_.batches_;
}

PreferenceStore::Batch::~Batch() {
    if (--store_.batches_ == 0) {
        store_.Save();
    }
}

// Only reads: no lock is taken and nothing is written or moved aside. A missing, unreadable or
// damaged document leaves the current values untouched.
void PreferenceStore::Refresh() {
    if (!medium_) {
        return;
    }
    const PreferenceMedium::Found found = medium_->Read();
    if (found.kind != PreferenceMedium::Found::Kind::Text) {
        return;
    }
    Parsed parsed = ParseText(found.text);
    if (!parsed.faults.empty()) {
        return;
    }
    Adopt(WithoutRepeats(std::move(parsed.values)));
}

PreferenceStore::Subscription PreferenceStore::OnStoredChange(KeysListener listener) {
    const int id = listeners_->nextId++;
    listeners_->keys.emplace_back(id, std::move(listener));
    // The listener is dropped as soon as this object is destroyed, so the caller has to keep it.
    return Subscription(listeners_, id);
}

PreferenceStore::Subscription PreferenceStore::OnSavingChange(SavingListener listener) {
    const int id = listeners_->nextId++;
    listeners_->saving.emplace_back(id, std::move(listener));
    return Subscription(listeners_, id);
}

PreferenceStore::Subscription& PreferenceStore::Subscription::operator=(
    Subscription&& other) noexcept {
    if (this != &other) {
        // Unsubscribes the listener held so far before taking over the other one. Moving the weak
        // pointer leaves other empty, so its destructor removes nothing.
        Reset();
        listeners_ = std::move(other.listeners_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

PreferenceStore::Subscription::~Subscription() {
    Reset();
}

// Does nothing when the store is gone or the subscription is already empty, so calling it again
// does no harm. The id is unique across both lists, so at most one listener is erased.
void PreferenceStore::Subscription::Reset() {
    if (const auto listeners = listeners_.lock()) {
        const auto mine = [this](const auto& item) { return item.first == id_; };
        std::erase_if(listeners->keys, mine);
        std::erase_if(listeners->saving, mine);
    }
    listeners_.reset();
}

}  // namespace engine
