/*
 * Holds one step of the script with its cursor points already resolved. It offers getters and no
 * setters, and it shares ownership of the completion condition with the script record, so
 * preparing a step does not copy it.
 */
#pragma once

#include <memory>
#include <utility>

#include "engine/core/math.hpp"
#include "game/tutorial/dto/level_tutorial_dto.hpp"

namespace game {

// One prepared step: where the finger goes, in screen pixels, and what ends the step.
class TutorialStep {
  public:
    TutorialStep(engine::Vec3 first, engine::Vec3 second, TutorialActionType action,
                 std::shared_ptr<const game::TutorialStepComplectionCondition> condition)
        : firstPosition(first),
          secondPosition(second),
          actionType(action),
          _tutorialStepComplectionCondition(std::move(condition)) {}

    engine::Vec3 FirstPosition() const { return firstPosition; }
    engine::Vec3 SecondPosition() const { return secondPosition; }
    TutorialActionType ActionType() const { return actionType; }
    const game::TutorialStepComplectionCondition& TutorialStepComplectionCondition() const {
        // The pointer must not be null, which the constructor leaves to its caller. The returned
        // reference lasts while this step or another owner holds the condition.
        return *_tutorialStepComplectionCondition;
    }

  private:
    engine::Vec3 firstPosition;
    engine::Vec3 secondPosition;
    TutorialActionType actionType;
    std::shared_ptr<const game::TutorialStepComplectionCondition> _tutorialStepComplectionCondition;
};

}  // namespace game
