/*
 * Loads integer preferences from a JSON document once, at construction, then answers from a map
 * and writes the whole document back after a change. The text comes from a medium, and an
 * event-driven JSON reader splits it into usable values and a list of faults. That outcome decides
 * whether the document is left alone, moved aside, or copied and rewritten. Two flags steer
 * saving: readOnly_ blocks it for the whole run, and unsaved_ remembers a failed write so that a
 * later call tries again even when it changes nothing.
 */
#include "engine/storage/preference_store.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/errors.hpp"
#include "engine/log/log.hpp"
#include "engine/storage/file_storage.hpp"
#include "engine/storage/safe_json.hpp"
#include "engine/storage/text_file.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

// Leaves quoting and escaping to the JSON library, both for log lines and for the keys Save
// writes. With the library's default handler, dump would throw on text that is not valid UTF-8;
// replace puts U+FFFD in place of the bad bytes.
std::string Quoted(std::string_view text) {
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Counts bytes, not characters, and gets text that is already quoted: a long string shows its
// opening quote, 39 more bytes and "...", without a closing quote.
std::string Shortened(std::string text) {
    constexpr std::size_t kMaxShown = 40;
    if (text.size() > kMaxShown) {
        text = text.substr(0, kMaxShown) + "...";
    }
    return text;
}

// Reads the flat object of the preference file as a stream of events: no document is built,
// nesting costs nothing, and every key is judged on its own.
class PrefsReader {
  public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit PrefsReader(PreferenceStore::Parsed& out) : out_(out) {}

    bool null() { return Scalar("null"); }
    bool boolean(bool value) { return Scalar(value ? "true" : "false"); }
    // The parser sends integers with a minus sign here and the others to number_unsigned, so both
    // need the range check. A number that is nested or out of range goes on to Scalar, which
    // ignores the first and drops the second with a fault.
    bool number_integer(number_integer_t value) {
        if (depth_ == 1 && value >= std::numeric_limits<int32_t>::min() &&
            value <= std::numeric_limits<int32_t>::max()) {
            return Good(static_cast<int32_t>(value));
        }
        return Scalar(std::to_string(value));
    }
    bool number_unsigned(number_unsigned_t value) {
        if (depth_ == 1 &&
            value <= static_cast<number_unsigned_t>(std::numeric_limits<int32_t>::max())) {
            return Good(static_cast<int32_t>(value));
        }
        return Scalar(std::to_string(value));
    }
    // A float is not taken even when it is whole, such as 3.0 or 1e2. Integers too large for 64
    // bits arrive here as well; the fault shows them as they were written.
    bool number_float(number_float_t, const string_t& text) { return Scalar(text); }
    bool string(string_t& value) { return Scalar(Shortened(Quoted(value))); }
    bool binary(binary_t&) { return Scalar("binary data"); }
    bool start_object(std::size_t) { return Open("an object"); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open("an array"); }
    bool end_array() { return Close(); }
    bool key(string_t& name) {
        // Keys of nested objects are passed over, so key_ keeps naming the preference they belong
        // to. Reaching the next key also proves that the value before it was complete.
        if (depth_ == 1) {
            key_ = name;
            justRead_ = false;
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // A value read just before the break may be cut short ("12" of "1234"): drop it too.
        if (justRead_ && !out_.values.empty() && out_.values.back().first == key_) {
            out_.values.pop_back();
            Drop("cut short by the broken text after it");
        }
        out_.faults.push_back(std::string("the text breaks off: ") + e.what());
        return false;
    }

  private:
    // Stores a repeated key again, leaving Load to settle which value counts. Returning true lets
    // the parser go on; false from an event stops it.
    bool Good(int32_t value) {
        out_.values.emplace_back(key_, value);
        justRead_ = true;
        return true;
    }
    // Anything but an object at the top holds no preference at all: stop reading.
    bool NotAnObject() {
        out_.faults.push_back("the top level is not an object");
        return false;
    }
    bool Scalar(const std::string& shown) {
        if (depth_ == 0) {
            return NotAnObject();
        }
        if (depth_ == 1) {
            Drop("must be a 32-bit integer, got " + shown);
        }
        return true;
    }
    // At depth 0 an object is the document itself. At depth 1 the container stands where an
    // integer should be: it is reported once here, and its content then passes in silence. So
    // {"a": [1, {"b": 2}], "c": 3} gives one fault for a and keeps c.
    bool Open(const char* what) {
        if (depth_ == 0 && std::string_view(what) != "an object") {
            return NotAnObject();
        }
        if (depth_ == 1) {
            Drop(std::string("must be a 32-bit integer, got ") + what);
        }
        ++depth_;
        return true;
    }
    bool Close() {
        --depth_;
        // The closing brace proves the last value complete, so in {"a": 1} x the stray text is a
        // fault but a is kept.
        justRead_ = false;
        return true;
    }
    void Drop(const std::string& why) {
        out_.faults.push_back("dropped " + Quoted(key_) + ": " + why);
        justRead_ = false;
    }

    PreferenceStore::Parsed& out_;
    // Objects and arrays now open: 0 before the top-level value, 1 directly inside the top object,
    // where the keys are preferences.
    int depth_ = 0;
    std::string key_;
    // True while the last value stored could still turn out to be cut short.
    bool justRead_ = false;
};

// prefs.json in the data folder, on the game's storage.
class StorageMedium : public PreferenceMedium {
  public:
    StorageMedium(FileStorage& storage, std::filesystem::path file)
        : storage_(storage), file_(std::move(file)) {}
    std::string Name() const override { return file_.string(); }
    // Sorts the storage's problems into the kinds Load acts on. A file that is there but gave no
    // text for another reason, such as being over the size limit, counts as broken.
    Found Read() const override {
        TextFile file = storage_.ReadText(file_);
        Found found;
        found.error = std::move(file.error);
        if (file.problem == TextFile::Problem::Missing) {
            found.kind = Found::Kind::Missing;
        } else if (file.problem == TextFile::Problem::NotRegular ||
                   file.problem == TextFile::Problem::Unreadable) {
            found.kind = Found::Kind::Unreadable;
        } else if (!file.text) {
            found.kind = Found::Kind::Broken;
        } else {
            found.kind = Found::Kind::Text;
            found.text = std::move(*file.text);
        }
        return found;
    }
    void Write(const std::string& text) override { storage_.WriteAtomically(file_, text); }
    std::string MoveAside() override { return storage_.MoveAside(file_).string(); }
    std::string CopyAside() override { return storage_.CopyAside(file_).string(); }

  private:
    FileStorage& storage_;
    std::filesystem::path file_;
};

}  // namespace

PreferenceStore::Parsed PreferenceStore::ParseText(std::string_view text) {
    Parsed parsed;
    // The reader would take a NUL for the end and skip whatever follows: read up to it and
    // call the rest broken.
    const std::size_t nul = text.find('\0');
    // Without a NUL, nul is npos and substr takes the whole text.
    const std::string_view readable = text.substr(0, nul);
    PrefsReader reader(parsed);
    try {
        // The last two arguments make text after the document a fault and refuse comments in it.
        Json::sax_parse(readable.begin(), readable.end(), &reader, Json::input_format_t::json, true,
                        false);
    } catch (const std::exception& e) {
        // Broken syntax is reported through parse_error; an exception thrown on the way ends up
        // here, and the values read so far are kept.
        parsed.faults.push_back(std::string("cannot parse: ") + e.what());
    }
    if (nul != std::string_view::npos) {
        parsed.faults.push_back("a NUL byte at offset " + std::to_string(nul) +
                                ", the rest is ignored");
    }
    return parsed;
}

// Members are set up in the order the class declares them, file_ before medium_, so the medium
// gets a copy of a finished path.
PreferenceStore::PreferenceStore(FileStorage& storage, std::filesystem::path folder)
    : file_(std::move(folder) / kFileName),
      medium_(std::make_unique<StorageMedium>(storage, file_)) {
    RemoveStaleTemporaryFiles(storage);
    Load();
}

PreferenceStore::PreferenceStore(std::unique_ptr<PreferenceMedium> medium)
    : medium_(std::move(medium)) {
    // A null medium gives an empty store that saves nothing, like InMemory.
    if (medium_) {
        Load();
    }
}

PreferenceStore PreferenceStore::InMemory() {
    return PreferenceStore();
}

void PreferenceStore::RemoveStaleTemporaryFiles(FileStorage& storage) const {
    // WriteFileAtomically names its temporary files .<name>.tmp-XXXXXX; one is left behind
    // only when the process died in the middle of a write.
    const std::string prefix = "." + file_.filename().string() + ".tmp-";
    int removed = 0;
    // The listing is a finished result, so removing files inside the loop does not disturb it.
    for (const FolderEntry& entry : storage.List(file_.parent_path()).entries) {
        if (entry.name.starts_with(prefix) && entry.kind == FolderEntry::Kind::File &&
            storage.Remove(file_.parent_path() / entry.name)) {
            ++removed;
        }
    }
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
        readOnly_ = true;
        Log::Error("cannot read preferences " + found.error +
                   "; it is left as it is and this run saves no preferences");
        return;
    }
    if (found.kind == Kind::Broken) {
        std::string line = "cannot read preferences " + found.error;
        try {
            line += "; moved aside to " + medium_->MoveAside();
        } catch (const std::runtime_error& e) {
            line += std::string("; ") + e.what();
        }
        Log::Error(line + "; starting with empty preferences");
        return;
    }
    Parsed parsed = ParseText(found.text);
    for (auto& [key, value] : parsed.values) {
        // A repeated key keeps its first place and takes its last value: a=1, b=2, a=3 ends as a=3
        // with order 0 and b=2 with order 1.
        auto [it, added] = values_.try_emplace(std::move(key), Entry{nextOrder_, value});
        if (added) {
            ++nextOrder_;
        } else {
            it->second.value = value;
        }
    }
    if (parsed.faults.empty()) {
        return;
    }
    for (const std::string& fault : parsed.faults) {
        Log::Error("preferences " + name + ": " + fault);
    }
    std::string line =
        "preferences " + name + ": kept " + std::to_string(values_.size()) + " values";
    try {
        line += ", the original is kept as " + medium_->CopyAside();
    } catch (const std::runtime_error& e) {
        // Without a copy the original is the only evidence: leave it and save nothing.
        readOnly_ = true;
        Log::Error(line + "; cannot keep a copy (" + e.what() + "), so this run saves no " +
                   "preferences");
        return;
    }
    Log::Error(line);
    // Runs only once the copy exists, since it replaces the document with the kept values. Without
    // it the next start would find the same faults and make another copy.
    Save();
}

void PreferenceStore::Save() {
    if (!medium_ || readOnly_) {
        return;
    }
    // The map is sorted by key, so pointers to its items are sorted by order instead. They stay
    // valid because nothing changes the map until the text is built.
    std::vector<const std::pair<const std::string, Entry>*> ordered;
    ordered.reserve(values_.size());
    for (const auto& item : values_) {
        ordered.push_back(&item);
    }
    std::sort(ordered.begin(), ordered.end(),
              [](const auto* a, const auto* b) { return a->second.order < b->second.order; });
    // Put together by hand because the library's default object type would sort the keys. Setting
    // b and then a writes b first; an empty store gives {}.
    std::string text = "{";
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        text += (i == 0 ? "\n  " : ",\n  ") + Quoted(ordered[i]->first) + ": " +
                std::to_string(ordered[i]->second.value);
    }
    text += ordered.empty() ? "}\n" : "\n}\n";
    try {
        medium_->Write(text);
        unsaved_ = false;
    } catch (const std::exception& e) {
        // The caller hears nothing of the failure: the value stays in memory and the flag carries
        // the retry.
        unsaved_ = true;
        Log::Error(std::string("cannot save preferences: ") + e.what());
    }
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.value;
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        // Setting the value a key already has costs no write, unless an earlier write is still
        // owed.
        if (it->second.value == value && !unsaved_) {
            return;
        }
        it->second.value = value;
    } else {
        // A key that was deleted and is set again gets a new number and so moves to the end of the
        // document.
        values_.emplace(std::string(key), Entry{nextOrder_++, value});
    }
    Save();
}

void PreferenceStore::SetInt(std::string_view key, int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        throw ArgumentOutOfRange("value", "preference '" + std::string(key) + "' value " +
                                              std::to_string(value) + " does not fit in 32 bits");
    }
    // The cast picks the 32-bit overload; without it this method would call itself for ever.
    SetInt(key, static_cast<int32_t>(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    const bool erased = it != values_.end();
    if (erased) {
        values_.erase(it);
    }
    // Deleting a key that is not there writes only when an earlier write failed.
    if (erased || unsaved_) {
        Save();
    }
}

void PreferenceStore::DeleteAll() {
    if (!values_.empty() || unsaved_) {
        // nextOrder_ keeps counting, which does no harm: only the relative order of the numbers
        // matters, and Load starts again from 0.
        values_.clear();
        Save();
    }
}

}  // namespace engine
