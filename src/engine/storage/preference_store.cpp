#include "engine/storage/preference_store.hpp"

#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/errors.hpp"
#include "engine/log/log.hpp"
#include "engine/storage/data_folder.hpp"
#include "engine/storage/safe_json.hpp"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open it";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot read it";
        return std::nullopt;
    }
    return std::move(text).str();
}

// Checks the document is a flat object of 32-bit integers; returns the problem, if any.
std::optional<std::string> Validate(const Json& doc) {
    if (!doc.is_object()) {
        return std::string("the top level is not an object");
    }
    for (const auto& [key, value] : doc.items()) {
        int32_t unused = 0;
        std::string error;
        if (!ToInt32(value, key, unused, &error)) {
            return error;
        }
    }
    return std::nullopt;
}

class FileMedium : public PreferenceMedium {
  public:
    explicit FileMedium(std::filesystem::path file) : file_(std::move(file)) {}
    std::string Name() const override { return file_.string(); }
    std::optional<std::string> Read() const override {
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) {
            return std::nullopt;  // first run
        }
        std::string error;
        auto text = ReadWholeFile(file_, error);
        if (!text) {
            throw std::runtime_error(error);
        }
        return text;
    }
    void Write(const std::string& text) override { WriteFileAtomically(file_, text); }
    std::string MoveAside() override { return MoveFileAside(file_).string(); }

  private:
    std::filesystem::path file_;
};

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path folder)
    : file_(std::move(folder) / kFileName), medium_(std::make_unique<FileMedium>(file_)) {
    Load();
}

PreferenceStore::PreferenceStore(std::unique_ptr<PreferenceMedium> medium)
    : medium_(std::move(medium)) {
    Load();
}

PreferenceStore PreferenceStore::InMemory() {
    return PreferenceStore();
}

void PreferenceStore::Load() {
    if (!medium_) {
        return;
    }
    const std::string name = medium_->Name();
    std::string problem;
    std::optional<Json> doc;
    try {
        const auto text = medium_->Read();
        if (!text) {
            return;  // first run
        }
        doc = ParseJsonSafely(*text, name, &problem);
        if (doc) {
            if (auto bad = Validate(*doc)) {
                problem = name + ": " + *bad;
                doc.reset();
            }
        }
    } catch (const std::runtime_error& e) {
        problem = name + ": " + e.what();
    }
    if (doc) {
        values_ = std::move(*doc);
        return;
    }
    std::string line = "cannot read preferences " + problem;
    try {
        line += "; moved aside to " + medium_->MoveAside();
    } catch (const std::runtime_error& e) {
        line += std::string("; ") + e.what();
    }
    Log::Error(line + "; starting with empty preferences");
}

void PreferenceStore::Save() {
    if (!medium_) {
        return;
    }
    try {
        medium_->Write(values_.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
        unsaved_ = false;
    } catch (const std::exception& e) {
        unsaved_ = true;
        Log::Error(std::string("cannot save preferences: ") + e.what());
    }
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto it = values_.find(std::string(key));
    return it == values_.end() ? defaultValue : it->get<int32_t>();
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    const std::string name(key);
    const auto it = values_.find(name);
    if (it != values_.end() && it->get<int32_t>() == value && !unsaved_) {
        return;
    }
    values_[name] = value;
    Save();
}

void PreferenceStore::SetInt(std::string_view key, int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        throw ArgumentOutOfRange("value", "preference '" + std::string(key) + "' value " +
                                              std::to_string(value) + " does not fit in 32 bits");
    }
    SetInt(key, static_cast<int32_t>(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.contains(std::string(key));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (values_.erase(std::string(key)) > 0 || unsaved_) {
        Save();
    }
}

void PreferenceStore::DeleteAll() {
    if (!values_.empty() || unsaved_) {
        values_ = Json::object();
        Save();
    }
}

}  // namespace engine
