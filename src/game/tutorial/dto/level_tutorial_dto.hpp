#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "game/rules/vector_int.hpp"

namespace game {

// How the finger moves in a step.
enum class TutorialActionType : std::int32_t { NONE = 0, MOVE = 1, CLICK = 2 };

// Where the finger points: a scene object by name, or else a world position.
struct TutorialCursorPoint {
    // May hold "%LI" (newest inventory button) and "%LO" (newest piece or station).
    // None (null, absent or empty) means movePosition is used.
    std::optional<std::string> objectName;
    engine::Vec3 movePosition{};
};

// What ends a step.
struct TutorialStepComplectionCondition {
    bool levelCompletion = false;
    // "HelpBtn": the step ends when the hint button is pressed.
    std::string clickBtn;
    // A board cell that ends the step once it is taken; (0, 0, 0) means no such test.
    Vector3Int busyPoint{};
    // A board cell that ends the step once it is free again (the piece on it given back);
    // (0, 0, 0) means no such test.
    Vector3Int freePoint{};
};

struct TutorialStepDto {
    // A localisation key shown above the board while the step runs: what to do and the rule
    // behind it. Empty: no caption.
    std::string caption;
    TutorialCursorPoint first;
    TutorialActionType actionType = TutorialActionType::NONE;
    TutorialCursorPoint second;
    // Shared with the prepared steps made from it.
    std::shared_ptr<const TutorialStepComplectionCondition> completionCondition =
        std::make_shared<TutorialStepComplectionCondition>();
};

// One tutorial script.
struct LevelTutorialDto {
    std::vector<TutorialStepDto> steps;
};

}  // namespace game
