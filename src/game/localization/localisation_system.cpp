/*
 * Turns text keys into text in the current language and fills "{name}" places. A lookup runs Init
 * on first use, which settles the language and then reads the CSV into one map per language;
 * language_ picks the map to search. Since all three maps stay in memory, RefreshLanguage can run
 * again alone to switch language. Format chains the lookup and FillIn, so a missing key passes
 * through the filling step too.
 */
#include "game/localization/localisation_system.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/errors.hpp"
#include "engine/log/log.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/base/player_prefs_utils.hpp"
#include "game/localization/csv_loader.hpp"

namespace game {
namespace {

// Matches "ru" in either case, alone or before a region: "ru_RU" and "RU-by" pass, "rus" does not.
// The size tests come first so that no index runs past the end.
bool IsRussianDevice(std::string_view code) {
    return code.size() >= 2 && (code[0] == 'r' || code[0] == 'R') &&
           (code[1] == 'u' || code[1] == 'U') &&
           (code.size() == 2 || code[2] == '_' || code[2] == '-');
}

}  // namespace

LocalisationSystem::LocalisationSystem(engine::PreferenceStore& prefs,
                                       const engine::ResourceStore& resources,
                                       std::string systemLanguage)
    : prefs_(prefs), resources_(resources), systemLanguage_(std::move(systemLanguage)) {}

void LocalisationSystem::Init() {
    RefreshLanguage();
    CSVLoader loader;
    // A missing table leaves the maps empty: every label then shows its key.
    if (loader.LoadCSV(resources_)) {
        localisedEn_ = loader.GetDictionaryValues("en");
        localisedRu_ = loader.GetDictionaryValues("ru");
        localisedFr_ = loader.GetDictionaryValues("fr");
    }
    // Set even when the table did not load, so later lookups return nullopt without trying the
    // load again.
    isInit_ = true;
}

void LocalisationSystem::RefreshLanguage() {
    int32_t code = prefs_.GetInt(PlayerPrefsUtils::LANGUAGE, 0);
    // Checked before the cast to Language: a stored 7 or -1 becomes 0 and takes the same path as
    // no choice at all.
    if (code < 0 || code > static_cast<int32_t>(Language::FRENCH)) {
        engine::Log::Error("Stored language code " + std::to_string(code) +
                           " is unknown; choosing the language again");
        code = 0;
    }
    if (code == 0) {
        code = static_cast<int32_t>(IsRussianDevice(systemLanguage_) ? Language::RUSSIAN
                                                                     : Language::ENGLISH);
        // The next call finds a nonzero code, so a later change of the device language no longer
        // matters.
        prefs_.SetInt(PlayerPrefsUtils::LANGUAGE, code);
    }
    language_ = static_cast<Language>(code);
}

std::optional<std::string> LocalisationSystem::GetLocalisedValue(std::string_view key) {
    if (!isInit_) {
        Init();
    }
    const std::unordered_map<std::string, std::string>* map = nullptr;
    switch (language_) {
        case Language::FRENCH:
            map = &localisedFr_;
            break;
        case Language::RUSSIAN:
            map = &localisedRu_;
            break;
        case Language::ENGLISH:
            map = &localisedEn_;
            break;
        case Language::UNKNOWN:
            break;
    }
    if (map == nullptr) {
        throw engine::ArgumentOutOfRange(
            "language", "Language code " + std::to_string(static_cast<int32_t>(language_)));
    }
    const auto it = map->find(std::string(key));
    if (it == map->end()) {
        return std::nullopt;
    }
    return it->second;
}

std::string LocalisationSystem::Format(std::string_view key, const TextValues& values) {
    return FillIn(GetLocalisedValue(key).value_or(std::string(key)), values);
}

std::string LocalisationSystem::FillIn(std::string text, const TextValues& values) {
    // One pass over the text, so a value is never searched for places itself.
    std::string out;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t open = text.find('{', from);
        // Searched from the open brace on, so an earlier stray "}" is plain text. If either brace
        // is missing, the loop ends and the tail is copied unchanged.
        const std::size_t close =
            open == std::string::npos ? std::string::npos : text.find('}', open);
        if (close == std::string::npos) {
            break;
        }
        out.append(text, from, open - from);
        // In "Level {number}" open is 6 and close is 13, which gives the 6 characters between the
        // braces.
        const std::string_view name(text.data() + open + 1, close - open - 1);
        const auto value = std::find_if(values.begin(), values.end(),
                                        [&](const auto& v) { return v.first == name; });
        if (value != values.end()) {
            out += value->second;
        } else {
            out.append(text, open, close - open + 1);
        }
        from = close + 1;
    }
    // After a place that ends the text, from equals its size and nothing is added.
    out.append(text, std::min(from, text.size()));
    return out;
}

}  // namespace game
