#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/rules/level/tube_level.hpp"

namespace game {

// The level file's text form: one compact JSON object, keys in a fixed order.
struct LevelDocument {
    // Reads a level document. Keys may come in any order, unknown keys are skipped and a
    // missing key keeps the value of a new record; "levelBlock" is read as "levelPackage".
    // Anything broken (not JSON, too deep, a number outside 32 bits, an unknown code, a
    // piece without a valid kind, a value of the wrong type) gives nothing back and one
    // line in error naming fileName and the fault.
    // notJson (when given) tells a text that is no JSON at all from a document that is
    // broken.
    static std::optional<TubeLevel> Parse(std::string_view text, std::string_view fileName,
                                          std::string* error, bool* notJson = nullptr);
    // Parse, with the fault written to the log as one error line.
    static std::optional<TubeLevel> Read(std::string_view text, std::string_view fileName);
    // One line of compact JSON followed by a line break; every key present.
    static std::string Write(const TubeLevel& level);
};

}  // namespace game
