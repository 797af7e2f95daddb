#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "game/tutorial/data/tutorial_step.hpp"
#include "game/tutorial/dto/level_tutorial_dto.hpp"

namespace engine {
class GameObject;
class Scene;
class Runtime;
}  // namespace engine

namespace game {

// The step cursor: walks a script forward and turns each step's cursor points into screen
// positions for the finger when the step begins.
class TutorialCurrentStepInfo {
  public:
    // Before the first step.
    TutorialCurrentStepInfo(std::vector<TutorialStepDto> steps, engine::Runtime& runtime);

    // Advances to the next step and prepares it. nullptr when the script has no further
    // step, or when the step cannot be prepared (Error() tells why); either way the last
    // prepared step stays in place.
    TutorialCurrentStepInfo* NextStep();
    // Takes the current step's positions again, as the screen is laid out now (after a
    // resize, a scrolled row); false, keeping the old ones, when they cannot be taken (the
    // object a point names is gone).
    bool Refresh();
    // Prepares the current step with its first position given (a piece standing in for the
    // object the script names, which is gone); false when the second cannot be taken.
    bool PrepareFrom(engine::Vec3 first);

    // The screen position of one cursor point: a named scene object's (interface elements
    // are on the screen already, board objects are converted through the main camera), or
    // movePosition converted. Nothing when no active object has the name; error says which.
    static std::optional<engine::Vec3> GetCursorPoint(const TutorialCursorPoint& point,
                                                      engine::Runtime& runtime, std::string* error);
    // The name with "%LI" and "%LO" replaced by the newest inventory button's and the newest
    // piece's (or station's) number.
    static std::string ResolveName(const std::string& name);
    // The active object a script's name points at: the resolved name exactly, or, for a name
    // ending in "*" ("Inv_ANGEL_*"), the first active object whose name starts with the rest,
    // so a step can point at the inventory button of any kind, not only the newest.
    static engine::GameObject* FindTarget(engine::Scene& scene, const std::string& name);

    std::int32_t CurrentStepIndex() const { return currentStepIndex; }
    std::size_t StepCount() const { return steps.size(); }
    bool HasStep() const { return currentStep.has_value(); }
    // The script's record of the current step; nullptr before the first and after the last.
    const TutorialStepDto* CurrentStepDto() const {
        const bool inRange =
            currentStepIndex >= 0 && currentStepIndex < static_cast<std::int32_t>(steps.size());
        return inRange ? &steps[static_cast<std::size_t>(currentStepIndex)] : nullptr;
    }
    const std::vector<TutorialStepDto>& Steps() const { return steps; }
    // Why the last NextStep could not prepare its step; empty when it could.
    const std::string& Error() const { return error_; }

    // The current prepared step; engine::InvalidOperation before the first one.
    engine::Vec3 FirstPosition() const;
    engine::Vec3 SecondPosition() const;
    TutorialActionType ActionType() const;
    const game::TutorialStepComplectionCondition& TutorialStepComplectionCondition() const;

  private:
    const TutorialStep& Current() const;
    // The step's two positions now; error says why not.
    bool Prepare(const TutorialStepDto& step, std::string* error);

    std::int32_t currentStepIndex = -1;
    std::optional<TutorialStep> currentStep;
    std::vector<TutorialStepDto> steps;
    engine::Runtime& runtime_;
    std::string error_;
};

}  // namespace game
