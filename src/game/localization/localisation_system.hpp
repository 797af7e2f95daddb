#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class PreferenceStore;
class ResourceStore;
}  // namespace engine

namespace game {

// Values put into a text's "{name}" places ("{package} · Level {number}").
using TextValues = std::vector<std::pair<std::string, std::string>>;

// The texts shown to the player, by key ("$dlg.quit.header"), in the chosen language.
// The table is read once at the first lookup; the application keeps one instance for the
// whole run, so a reload of the game scene (language change, progress reset) reuses the
// maps and only the language is read again.
class LocalisationSystem {
  public:
    enum class Language : int32_t {
        UNKNOWN = 0,
        ENGLISH = 1,
        RUSSIAN = 2,
        FRENCH = 3,
    };

    // systemLanguage is the device's two-letter code ("ru", "en", ...), used only while the
    // player has not chosen a language yet.
    LocalisationSystem(engine::PreferenceStore& prefs, const engine::ResourceStore& resources,
                       std::string systemLanguage);

    // Reads the language and builds the three maps.
    void Init();
    // Language from "lang"; when not chosen yet: Russian on a Russian device, else English,
    // and that choice is stored.
    void RefreshLanguage();
    // The key's text in the current language; nullopt when the table lacks the key.
    std::optional<std::string> GetLocalisedValue(std::string_view key);

    // The key's text with the values put into their places; the key itself (filled in the
    // same way) when the table lacks it.
    std::string Format(std::string_view key, const TextValues& values);
    // Puts each value into every "{name}" place of text; places without a value stay.
    static std::string FillIn(std::string text, const TextValues& values);

    Language CurrentLanguage() const { return language_; }
    bool IsInit() const { return isInit_; }

  private:
    engine::PreferenceStore& prefs_;
    const engine::ResourceStore& resources_;
    std::string systemLanguage_;
    Language language_ = Language::UNKNOWN;
    std::unordered_map<std::string, std::string> localisedEn_;
    std::unordered_map<std::string, std::string> localisedRu_;
    std::unordered_map<std::string, std::string> localisedFr_;
    bool isInit_ = false;
};

}  // namespace game
