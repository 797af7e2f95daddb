#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/tutorial/dto/level_tutorial_dto.hpp"

namespace game {

// The text form of a tutorial script: {"steps": [ {"first", "actionType", "second",
// "completionCondition"}, ... ]}.
struct TutorialDocument {
    // Reads a script. Unknown keys are skipped and a missing key keeps the value of a new
    // record; an empty "objectName" counts as none. Anything broken (not JSON, too deep, a
    // number outside its range, an unknown action code, a value of the wrong type, a busy
    // point or a position off the board) gives nothing back and one line in error naming
    // source, the step and the fault.
    static std::optional<LevelTutorialDto> Parse(std::string_view text, std::string_view source,
                                                 std::string* error);
};

}  // namespace game
