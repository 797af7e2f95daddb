/*
 * Turns the settings JSON into a GameSettingsFile, starting from the built-in values and
 * overwriting just the keys the text holds. Load reads the file and hands its text to Parse, which
 * fills a local record through ReadSections, and that runs one SectionReader per section found.
 * Errors travel back as strings, empty meaning success, and the first one stops the work. Parse
 * returns the record only when no error came back, so a half-filled one does not get out.
 */
#include "game/settings/game_settings_file.hpp"

#include <functional>
#include <vector>

#include "engine/log/log.hpp"
#include "engine/storage/file_storage.hpp"
#include "engine/storage/safe_json.hpp"
#include "game/settings/kind_settings.hpp"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Far below the int32 limit of 2,147,483,647: 214 prices of this size can be added up before the
// sum overflows.
constexpr int32_t kMaxPrice = 10'000'000;
constexpr std::size_t kMaxAssetName = 64;
constexpr std::size_t kMaxIdentifier = 128;
constexpr std::size_t kMaxAddress = 512;

// Plain ASCII ranges do not depend on the locale and accept negative char values, which
// std::isalnum must not be given.
bool IsAssetNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// Picture and clip names become file names: keep them to a plain, safe alphabet.
bool CheckAssetName(const std::string& name, std::string& why) {
    // The empty name has to be refused here, because the loop below would find nothing wrong with
    // it.
    if (name.empty() || name.size() > kMaxAssetName) {
        why = "must be 1 to " + std::to_string(kMaxAssetName) + " characters";
        return false;
    }
    // Dots and slashes fail too, so a name carries neither an extension nor a folder: "rock"
    // passes, "img/rock" stops at the slash.
    for (const char c : name) {
        if (!IsAssetNameChar(c)) {
            why = "may hold only letters, digits, '_' and '-'";
            return false;
        }
    }
    return true;
}

// Wants a dot that is neither first nor last: "a.b" passes, while "game", ".a" and "a." are
// refused.
bool CheckIdentifier(const std::string& id, std::string& why) {
    // The empty test must stay first: front() and back() are undefined on an empty string, and &&
    // skips them.
    bool ok = !id.empty() && id.size() <= kMaxIdentifier && id.find('.') != std::string::npos &&
              id.front() != '.' && id.back() != '.';
    for (const char c : id) {
        ok = ok && (IsAssetNameChar(c) || c == '.');
    }
    if (!ok) {
        why = "must be a dotted identifier like com.example.game";
    }
    return ok;
}

// An empty address passes the size and character tests; it is the scheme test that refuses it.
bool CheckAddress(const std::string& address, std::string& why) {
    static const std::vector<std::string> kSchemes = {"https://", "http://", "market://",
                                                      "itms-apps://"};
    bool ok = address.size() <= kMaxAddress;
    bool schemeOk = false;
    for (const auto& scheme : kSchemes) {
        schemeOk = schemeOk || (address.size() > scheme.size() &&
                                address.compare(0, scheme.size(), scheme) == 0);
    }
    for (const char c : address) {
        const auto u = static_cast<unsigned char>(c);
        // Leaves the visible ASCII characters 0x21 to 0x7e without quotes, backslash and angle
        // brackets. The bytes of a non-ASCII UTF-8 character are 0x80 or more, so such text must
        // be percent-encoded.
        ok = ok && u > 0x20 && u < 0x7f && c != '"' && c != '\'' && c != '\\' && c != '<' &&
             c != '>';
    }
    if (!ok || !schemeOk) {
        why = "must be a web or store address (https://...) without blanks or quotes";
        return false;
    }
    return true;
}

// Reads one section's keys into a record; refuses keys it does not know.
class SectionReader {
  public:
    SectionReader(const Json& section, std::string name)
        : section_(section), name_(std::move(name)) {}

    // Both limits are allowed values. The target keeps what it had when the key is absent, an
    // earlier key failed or the value is refused.
    SectionReader& Int(const char* key, int32_t& out, int32_t min, int32_t max) {
        // Noting the key is what makes Finish accept it; a key the chain does not ask for counts
        // as unknown.
        known_.push_back(key);
        // After a first failure the rest of the chain does nothing, so the error reported is the
        // earliest in chain order, not in file order.
        if (!error_.empty() || !section_.contains(key)) {
            return *this;
        }
        // A local takes the number first, so a value out of range is refused before it can reach
        // the record.
        int32_t value = 0;
        std::string why;
        if (!engine::ReadInt32(section_, key, value, &why)) {
            Fail(why);
        } else if (value < min || value > max) {
            Fail(std::string("'") + key + "' is " + std::to_string(value) + ", expected " +
                 std::to_string(min) + ".." + std::to_string(max));
        } else {
            out = value;
        }
        return *this;
    }

    // Reads straight into the target, as a bool has no range left to check.
    SectionReader& Bool(const char* key, bool& out) {
        known_.push_back(key);
        if (!error_.empty() || !section_.contains(key)) {
            return *this;
        }
        std::string why;
        if (!engine::ReadBool(section_, key, out, &why)) {
            Fail(why);
        }
        return *this;
    }

    // The check returns false and puts the broken rule into its second argument; the key goes in
    // front, giving for instance: 'Rock' must be 1 to 64 characters.
    SectionReader& Text(const char* key, std::string& out,
                        const std::function<bool(const std::string&, std::string&)>& check) {
        known_.push_back(key);
        if (!error_.empty() || !section_.contains(key)) {
            return *this;
        }
        std::string value;
        std::string why;
        if (!engine::ReadString(section_, key, value, &why)) {
            Fail(why);
        } else if (!check(value, why)) {
            Fail(std::string("'") + key + "' " + why);
        } else {
            out = std::move(value);
        }
        return *this;
    }

    SectionReader& Name(const char* key, std::string& out) {
        return Text(key, out, CheckAssetName);
    }

    // The first problem met, naming the section; empty when all went well.
    std::string Finish() {
        // Finish has to end the chain, since a key asked for later would already be refused as
        // unknown. Unknown keys are sought only after the known ones were read well, so a bad
        // value is reported ahead of a misspelt key.
        if (error_.empty()) {
            for (const auto& [key, value] : section_.items()) {
                bool known = false;
                for (const char* k : known_) {
                    // key is a std::string, so this compares the characters and not the pointers.
                    known = known || key == k;
                }
                if (!known) {
                    Fail("unknown key '" + key + "'");
                    break;
                }
            }
        }
        return error_;
    }

  private:
    // Keeps the first message; later ones are dropped.
    void Fail(const std::string& why) {
        if (error_.empty()) {
            error_ = "section '" + name_ + "': " + why;
        }
    }

    // Held by reference, so the JSON must outlive the reader.
    const Json& section_;
    std::string name_;
    // Bare pointers, not copies: the keys must stay valid until Finish, as string literals do.
    std::vector<const char*> known_;
    std::string error_;
};

// Returns the first error, or an empty string. On an error the record may already be partly
// changed, so the caller must discard it.
std::string ReadSections(const Json& root, GameSettingsFile& s) {
    using Reader = std::function<std::string(const Json&)>;
    // Each row pairs a section's name in the file with the function that fills its record. The
    // name appears again in the reader, where it serves the error messages, so the two must agree.
    // The functions hold s by reference and must not outlive this call.
    const std::vector<std::pair<std::string, Reader>> sections = {
        {"PriceSettings",
         [&s](const Json& j) {
             auto& p = s.PriceSettings;
             return SectionReader(j, "PriceSettings")
                 .Int("Hint", p.Hint, 0, kMaxPrice)
                 .Int("Reward", p.Reward, 0, kMaxPrice)
                 .Int("Wagon", p.Wagon, 0, kMaxPrice)
                 .Int("LevelPackageSimple", p.LevelPackageSimple, 0, kMaxPrice)
                 .Int("LevelPackageStatic", p.LevelPackageStatic, 0, kMaxPrice)
                 .Int("LevelPackagePortal", p.LevelPackagePortal, 0, kMaxPrice)
                 .Int("LevelPackageBridge", p.LevelPackageBridge, 0, kMaxPrice)
                 .Int("LevelPackageCrossroad", p.LevelPackageCrossroad, 0, kMaxPrice)
                 .Int("LevelPackageSmall", p.LevelPackageSmall, 0, kMaxPrice)
                 .Finish();
         }},
        {"TubeButton",
         [&s](const Json& j) {
             auto& t = s.TubeButton;
             SectionReader reader(j, "TubeButton");
             // The row's member pointer picks the field to fill: the LINE1 row reads key "Line1"
             // into t.Line1. Station has no row in the table and is read by hand after the loop.
             for (const PieceKindSettings& kind : kPieceKindSettings) {
                 reader.Name(kind.key, t.*kind.button);
             }
             return reader.Name("Station", t.Station).Finish();
         }},
        {"TextureSettings",
         [&s](const Json& j) {
             auto& t = s.TextureSettings;
             return SectionReader(j, "TextureSettings")
                 .Name("Portal", t.Portal)
                 .Name("Simple", t.Simple)
                 .Name("Static", t.Static)
                 .Name("Bridge", t.Bridge)
                 .Name("Crossroads", t.Crossroads)
                 .Name("Small", t.Small)
                 .Finish();
         }},
        {"MenuButtonSprites",
         [&s](const Json& j) {
             auto& t = s.MenuButtonSprites;
             return SectionReader(j, "MenuButtonSprites")
                 .Name("openButton", t.openButton)
                 .Name("needBuyVirtualMoneyButton", t.needBuyVirtualMoneyButton)
                 .Name("developButton", t.developButton)
                 .Finish();
         }},
        {"BuyItemsTextureSettings",
         [&s](const Json& j) {
             auto& t = s.BuyItemsTextureSettings;
             return SectionReader(j, "BuyItemsTextureSettings")
                 .Name("Wagon", t.Wagon)
                 .Name("Hint", t.Hint)
                 .Finish();
         }},
        {"OtherItemTexture",
         [&s](const Json& j) {
             auto& t = s.OtherItemTexture;
             SectionReader reader(j, "OtherItemTexture");
             // Obstacle and river keys come from their tables, so a new row there is accepted here
             // at once; Portal and Train have no row.
             for (const auto& kind : kObstacleKindSettings) {
                 reader.Name(kind.key, t.*kind.picture);
             }
             for (const auto& kind : kRiverKindSettings) {
                 reader.Name(kind.key, t.*kind.picture);
             }
             return reader.Name("Portal", t.Portal).Name("Train", t.Train).Finish();
         }},
        {"audioMicSetting",
         [&s](const Json& j) {
             // The loop points are in milliseconds, so their limit of 600000 is ten minutes.
             auto& a = s.audioMicSetting;
             return SectionReader(j, "audioMicSetting")
                 .Name("rotate", a.rotate)
                 .Name("startMove", a.startMove)
                 .Name("levelComplete", a.levelComplete)
                 .Name("lift", a.lift)
                 .Name("refuse", a.refuse)
                 .Name("giveBack", a.giveBack)
                 .Name("trainLeave", a.trainLeave)
                 .Name("trainArrive", a.trainArrive)
                 .Name("purchase", a.purchase)
                 .Name("click", a.click)
                 .Bool("isOn", a.isOn)
                 .Name("music", a.music)
                 .Int("musicLoopStart", a.musicLoopStart, 0, 600000)
                 .Int("musicLoopEnd", a.musicLoopEnd, 0, 600000)
                 .Finish();
         }},
        {"Application",
         [&s](const Json& j) {
             auto& a = s.Application;
             return SectionReader(j, "Application")
                 .Text("applicationIdentifier", a.applicationIdentifier, CheckIdentifier)
                 .Text("storeAddress", a.storeAddress, CheckAddress)
                 .Finish();
         }},
    };
    // This pass runs before any section is read, so an unknown section name is reported ahead of
    // bad values elsewhere, while s is still untouched.
    for (const auto& [key, value] : root.items()) {
        bool known = false;
        for (const auto& section : sections) {
            known = known || section.first == key;
        }
        if (!known) {
            return "unknown section '" + key + "'";
        }
    }
    // Goes by table order, not file order: of two bad sections, the one higher in the table is
    // reported.
    for (const auto& [name, read] : sections) {
        const auto it = root.find(name);
        if (it == root.end()) {
            continue;
        }
        // An explicit null is refused here as well, unlike a section that is left out.
        if (!it->is_object()) {
            return "section '" + name + "' must be an object";
        }
        std::string error = read(*it);
        if (!error.empty()) {
            return error;
        }
    }
    return {};
}

}  // namespace

// error may be null when no message is wanted, and it is left alone on success.
std::optional<GameSettingsFile> GameSettingsFile::Parse(std::string_view text,
                                                        std::string_view sourceName,
                                                        std::string* error) {
    std::string why;
    const auto root = engine::ParseJsonSafely(text, sourceName, &why);
    if (!root) {
        // ParseJsonSafely was given the source name, so its message is passed on unchanged; the
        // errors found below get the name put in front at the end.
        if (error != nullptr) {
            *error = why;
        }
        return std::nullopt;
    }
    if (!root->is_object()) {
        why = "the document must be an object";
    } else {
        GameSettingsFile settings;
        why = ReadSections(*root, settings);
        if (why.empty()) {
            return settings;
        }
    }
    // A Hint price of -1 ends up as the source name followed by: section 'PriceSettings': 'Hint'
    // is -1, expected 0..10000000.
    if (error != nullptr) {
        *error = std::string(sourceName) + ": " + why;
    }
    return std::nullopt;
}

// Callers get a usable record whether the file is missing, refused or accepted; only the log tells
// the cases apart.
GameSettingsFile GameSettingsFile::Load(const engine::FileStorage& storage,
                                        const std::filesystem::path& file) {
    const engine::TextFile read = storage.ReadText(file);
    if (!read.text) {
        engine::Log::Error("Settings file " + file.string() + " cannot be read (" + read.error +
                           "); using the built-in settings");
        return {};
    }
    std::string error;
    // file.string() is a temporary, but it lives until the call returns, which is as long as Parse
    // needs its view.
    auto settings = Parse(*read.text, file.string(), &error);
    if (!settings) {
        engine::Log::Error("Settings file refused (" + error + "); using the built-in settings");
        return {};
    }
    // Moves the record out of the optional, which spares copying its many strings.
    return *std::move(settings);
}

// kRelativePath must stay relative, because joining an absolute path with / would drop assetsRoot.
GameSettingsFile GameSettingsFile::LoadFromAssets(const engine::FileStorage& storage,
                                                  const std::filesystem::path& assetsRoot) {
    return Load(storage, assetsRoot / kRelativePath);
}

}  // namespace game
