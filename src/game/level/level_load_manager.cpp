/*
 * Keeps the catalogue of levels per package and the state of each. Initialize lists the names from
 * the packaged resources or the data folder, ToLevelNumbers turns them into ascending numbers
 * without repeats, and AddLevelData appends one entry per number. A state comes from the stored
 * preference or, failing that, from the entry before it, which is why numbers have to be added in
 * ascending order. The query methods read the finished map, while Complete updates both the
 * preference and the entry. The level after a completed one keeps its state in the map until
 * Initialize runs again.
 */
#include "game/level/level_load_manager.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/errors.hpp"
#include "engine/core/random.hpp"
#include "engine/log/log.hpp"
#include "engine/storage/file_storage.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/storage/resource_store.hpp"
#include "engine/storage/text_file.hpp"
#include "game/base/player_prefs_utils.hpp"
#include "game/level/level_check.hpp"

namespace game {
namespace {

constexpr std::string_view kLevelsFolder = "Levels/";
// Compared with the extension as std::filesystem gives it, leading dot included.
constexpr std::string_view kDataExtension = ".txt";

// Sorts by number, leaving out names that are not level numbers and repeated numbers,
// so that states are derived in play order whatever order the store lists in.
std::vector<std::int32_t> ToLevelNumbers(const std::vector<std::string>& names,
                                         const std::string& where) {
    // The name travels with its number so that the message about a repeat can quote it.
    std::vector<std::pair<std::int32_t, std::string>> numbered;
    for (const std::string& name : names) {
        const auto number = LevelCheck::ParseLevelNumber(name);
        if (!number) {
            engine::Log::Error("LevelLoadManager: skipping \"" + where + name +
                               "\": its name is not a level number");
            continue;
        }
        numbered.emplace_back(*number, name);
    }
    // Stable, so names that give the same number stay in the order they were listed and the first
    // of them is the one kept.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::int32_t> numbers;
    for (const auto& [number, name] : numbered) {
        // Equal numbers are neighbours after the sort, so comparing with the last one kept is
        // enough: 3, 5, 5, 8 becomes 3, 5, 8.
        if (!numbers.empty() && numbers.back() == number) {
            engine::Log::Error("LevelLoadManager: skipping \"" + where + name + "\": level " +
                               std::to_string(number) + " is listed twice");
            continue;
        }
        numbers.push_back(number);
    }
    return numbers;
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// The setting, preferences, resources and random source are held by reference and have to outlive
// this manager; the folder and the language are its own copies.
LevelLoadManager::LevelLoadManager(const GameSetting& setting, engine::PreferenceStore& prefs,
                                   const engine::ResourceStore& resources,
                                   std::filesystem::path dataFolder, engine::Random& random,
                                   std::string systemLanguage)
    : setting_(setting),
      prefs_(prefs),
      resources_(resources),
      dataFolder_(std::move(dataFolder)),
      random_(random),
      systemLanguage_(std::move(systemLanguage)) {}

void LevelLoadManager::Initialize() {
    engine::Log::Info(systemLanguage_);
    // Entries are appended below, so a second call without this would list the levels twice.
    levels_.clear();
    for (const LevelPackage package : LevelPackageExtension::kAll) {
        // Indexing the map creates an empty list, which gives a package without levels its place
        // in the catalogue too.
        levels_[package];
    }
    engine::Log::Info("LevelLoadManager Initialize");
    for (const LevelPackage package : LevelPackageExtension::kAll) {
        const std::vector<std::int32_t> numbers = setting_.loadLevelFromResources
                                                      ? ListResourceLevels(package)
                                                      : ListDataFolderLevels(package);
        for (const std::int32_t number : numbers) {
            AddLevelData(package, number);
        }
    }
    engine::Log::Info("LevelLoadManager Initialize complete");
}

std::vector<std::int32_t> LevelLoadManager::ListResourceLevels(LevelPackage package) const {
    const std::string folder =
        std::string(kLevelsFolder) + LevelPackageExtension::ToString(package);
    // The slash is there for the log text; the store is asked for the folder without it.
    return ToLevelNumbers(resources_.List(folder), folder + "/");
}

std::vector<std::int32_t> LevelLoadManager::ListDataFolderLevels(LevelPackage package) const {
    const std::filesystem::path folder = dataFolder_ / LevelPackageExtension::ToString(package);
    engine::Log::Info(folder.string());
    // The data folder is read through the same storage as the packaged levels.
    const engine::FolderListing listing = resources_.Storage().List(folder);
    if (!listing.found) {
        // The editor makes a package's folder with its first level.
        engine::Log::Info("LevelLoadManager: no folder " + folder.string() +
                          ", the package has no levels");
        return {};
    }
    std::vector<std::string> names;
    for (const engine::FolderEntry& entry : listing.entries) {
        const std::filesystem::path file = folder / entry.name;
        // The empty test has to come first, since front() must not be called on an empty string.
        // Names dropped here are ordinary neighbours of level files and cause no log line, unlike
        // the ones refused below.
        if (entry.name.empty() || entry.name.front() == '.' || file.extension() != kDataExtension) {
            continue;
        }
        // A FIFO would block the game, a link to a device never end, a folder not parse.
        if (entry.kind != engine::FolderEntry::Kind::File) {
            engine::Log::Error("LevelLoadManager: skipping \"" + file.string() +
                               "\": not a regular file");
            continue;
        }
        // Judged by the listed size, without opening the file. A file of exactly the limit still
        // passes.
        if (entry.size > engine::kMaxTextFileBytes) {
            engine::Log::Error("LevelLoadManager: skipping \"" + file.string() + "\": " +
                               std::to_string(entry.size) + " bytes, larger than a level can be");
            continue;
        }
        // The stem is the level's number as text: "12" for "12.txt".
        names.push_back(file.stem().string());
    }
    // A listing that broke off is logged, yet the names found up to then are still used.
    if (!listing.error.empty()) {
        engine::Log::Error("LevelLoadManager: " + listing.error);
    }
    // This order is by text, with "10" before "2"; ToLevelNumbers puts the numbers right. Sorting
    // first settles which of two names with the same number is kept, whatever order the folder was
    // listed in.
    std::sort(names.begin(), names.end());
    return ToLevelNumbers(names, (folder / "").string());
}

void LevelLoadManager::AddLevelData(LevelPackage package, std::int32_t number) {
    std::vector<LevelBtnParam>& list = levels_[package];
    const std::string key = PlayerPrefsUtils::LevelKey(package, number);
    LevelState state = LevelState::LOCKED;
    const bool stored = prefs_.HasKey(key);
    // The 0 for a missing key is a filler; the stored flag keeps it from being taken for a state.
    const std::int32_t code = stored ? prefs_.GetInt(key) : 0;
    if (stored && LevelStateExtension::IsDefined(code)) {
        state = static_cast<LevelState>(code);
        if (engine::Log::DebugOn()) {
            engine::Log::Debug(key + " " + LevelStateExtension::ToString(state) + " " +
                               std::to_string(number));
        }
    } else {
        if (stored) {
            engine::Log::Error("LevelLoadManager: " + key + " holds " + std::to_string(code) +
                               ", which is no level state; deriving the state");
        }
        // With nothing stored, the first level is ACTIVE and the second LOCKED, because the one
        // before it is not COMPLETE. Once the first is stored as COMPLETE, the second becomes
        // ACTIVE and the third stays LOCKED. The derived state is not written to the preferences,
        // so it is worked out afresh at each Initialize.
        const bool previousComplete = list.empty() || list.back().State() == LevelState::COMPLETE;
        state = previousComplete ? LevelState::ACTIVE : LevelState::LOCKED;
        if (engine::Log::DebugOn()) {
            engine::Log::Debug(key + " isPreviewsComplete " + TrueFalse(previousComplete) + " " +
                               std::to_string(number));
        }
    }
    // One pair of lines per level at every start: formatted only for a developer who asked.
    if (engine::Log::DebugOn()) {
        engine::Log::Debug(std::to_string(number) + " " + LevelStateExtension::ToString(state));
    }
    list.emplace_back(number, package, state);
}

std::optional<LevelBtnParam> LevelLoadManager::FindFirstNotLocked(LevelPackage package) const {
    const auto it = levels_.find(package);
    if (it == levels_.end() || it->second.empty()) {
        return std::nullopt;
    }
    const std::vector<LevelBtnParam>& list = it->second;
    for (const LevelBtnParam& entry : list) {
        // Tests for anything but COMPLETE, so an entry stored as LOCKED can be the answer as well.
        if (entry.State() != LevelState::COMPLETE) {
            return entry;
        }
    }
    // An empty list has already returned above, so last is at least 0.
    const int last = static_cast<int>(list.size()) - 1;
    return list[static_cast<std::size_t>(random_.Range(0, last))];
}

LevelLoadManager::PackageProgress LevelLoadManager::Progress(LevelPackage package) const {
    PackageProgress progress;
    const auto found = levels_.find(package);
    // Before Initialize the map has no lists; the answer is then 0 of 0, for which Done() is
    // false.
    if (found == levels_.end()) {
        return progress;
    }
    progress.total = static_cast<std::int32_t>(found->second.size());
    progress.complete = static_cast<std::int32_t>(
        std::count_if(found->second.begin(), found->second.end(),
                      [](const LevelBtnParam& e) { return e.State() == LevelState::COMPLETE; }));
    return progress;
}

bool LevelLoadManager::WouldCompletePackage(const LevelPath& levelPath) const {
    const auto found = levels_.find(levelPath.Package());
    if (found == levels_.end()) {
        return false;
    }
    bool listed = false;
    for (const LevelBtnParam& e : found->second) {
        // For COMPLETE, ACTIVE, COMPLETE, asking about the second level gives true. Asking about
        // the first gives false, because the second is still open. A level that is already
        // complete, or not in the list, leaves listed false.
        if (e.FileName() == levelPath.Number()) {
            listed = e.State() != LevelState::COMPLETE;
        } else if (e.State() != LevelState::COMPLETE) {
            return false;
        }
    }
    return listed;
}

void LevelLoadManager::Complete(const LevelPath& levelPath) {
    const std::string key = PlayerPrefsUtils::LevelKey(levelPath);
    // Stored before the lookup, so the progress is kept even when the lookup below throws.
    prefs_.SetInt(key, static_cast<std::int32_t>(LevelState::COMPLETE));
    // Found by number rather than by position, so a skipped stray file cannot shift it.
    auto& list = levels_[levelPath.Package()];
    const auto entry = std::find_if(list.begin(), list.end(), [&](const LevelBtnParam& e) {
        return e.FileName() == levelPath.Number();
    });
    if (entry == list.end()) {
        throw engine::IndexError("LevelLoadManager: no level " + levelPath.GetPath() +
                                 " in the catalogue");
    }
    // Keeps the catalogue in step with the preference, so Progress counts the level without
    // another Initialize.
    entry->SetState(LevelState::COMPLETE);
}

}  // namespace game
