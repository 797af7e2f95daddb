/*
 * Turns a package and number into the texts under which a level is stored, and reads such a text
 * back. GetPath gives the base form, and the resource and tutorial addresses put a root before it.
 * Parse goes the other way for numbers from 0 up; the negative marker numbers do not read back.
 */
#include "game/level/level_path.hpp"

#include <charconv>

#include "engine/core/errors.hpp"

namespace game {

namespace {
constexpr std::string_view kLevelsRoot = "Levels/";
constexpr std::string_view kTutorialRoot = "Tutorial/";
constexpr std::string_view kDataFileExtension = ".txt";
}  // namespace

std::string LevelPath::GetPath() const {
    return LevelPackageExtension::ToString(package_) + "/" + std::to_string(number_);
}

LevelPath LevelPath::Next() const {
    // Adding 1 to the largest 32-bit number would be signed overflow, which is undefined.
    if (number_ == std::numeric_limits<std::int32_t>::max()) {
        throw engine::InvalidOperation("no level number after " + GetPath());
    }
    return LevelPath(number_ + 1, package_);
}

bool LevelPath::IsSame(const LevelPath* other) const {
    return other != nullptr && other->number_ == number_ && other->package_ == package_;
}

std::int32_t LevelPath::GetAnalyticNumber() const {
    // Summed in 64 bits so that it cannot wrap: number 3 with package code 2 gives 2003.
    const std::int64_t value =
        static_cast<std::int64_t>(number_) + 1000 * static_cast<std::int64_t>(package_);
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // A sum past either end is held there: 2147483647 with code 1 stays 2147483647.
    return static_cast<std::int32_t>(value < kMin ? kMin : (value > kMax ? kMax : value));
}

std::string LevelPath::GetResourceAddress() const {
    return std::string(kLevelsRoot) + GetPath();
}

std::string LevelPath::GetTutorialAddress() const {
    return std::string(kTutorialRoot) + GetPath();
}

std::filesystem::path LevelPath::GetDataFilePath(const std::filesystem::path& dataFolder) const {
    return dataFolder / LevelPackageExtension::ToString(package_) /
           (std::to_string(number_) + std::string(kDataFileExtension));
}

std::optional<LevelPath> LevelPath::Parse(std::string_view text) {
    // Splits at the first slash, so "SIMPLE/3/4" leaves "3/4" as the number, which ParseNumber
    // refuses.
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    const auto package = LevelPackageExtension::Parse(text.substr(0, slash));
    const std::optional<std::int32_t> number = ParseNumber(text.substr(slash + 1));
    if (!package || !number) {
        return std::nullopt;
    }
    return LevelPath(*number, *package);
}

std::optional<std::int32_t> LevelPath::ParseNumber(std::string_view digits) {
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) {
        return std::nullopt;
    }
    // Needed because from_chars would accept a leading minus sign.
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    std::int32_t number = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Catches digits that do not fit, such as 2147483648.
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return number;
}

}  // namespace game
