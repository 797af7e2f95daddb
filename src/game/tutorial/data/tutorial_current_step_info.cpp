/*
 * Turns the points a tutorial script names into screen positions for the finger, one step at a
 * time. NextStep moves the index and hands the step to Prepare, which finds both points through
 * GetCursorPoint and only then replaces the prepared step. After a failure the index and the
 * prepared step can therefore belong to different steps: CurrentStepDto follows the index, the
 * position getters follow the prepared step. PrepareFrom closes that gap with a first position
 * given by the caller.
 */
#include "game/tutorial/data/tutorial_current_step_info.hpp"

#include <utility>

#include "engine/camera/camera.hpp"
#include "engine/core/errors.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"
#include "game/base/process_counters.hpp"

namespace game {
namespace {

void ReplaceAll(std::string& text, const std::string& token, const std::string& value) {
    // The search goes on behind the inserted value, so a value that held the token itself would
    // not be replaced again.
    for (std::size_t at = text.find(token); at != std::string::npos;
         at = text.find(token, at + value.size())) {
        text.replace(at, token.size(), value);
    }
}

std::optional<engine::Vec3> WorldToScreen(engine::Runtime& runtime, engine::Vec3 world,
                                          std::string* error) {
    const engine::Camera* camera = runtime.mainCamera();
    if (camera == nullptr) {
        if (error != nullptr) {
            *error = "no main camera to place the finger with";
        }
        return std::nullopt;
    }
    return engine::Vec3(camera->WorldToScreenPoint(world), 0.0f);
}

}  // namespace

TutorialCurrentStepInfo::TutorialCurrentStepInfo(std::vector<TutorialStepDto> steps_,
                                                 engine::Runtime& runtime)
    : steps(std::move(steps_)), runtime_(runtime) {}

std::string TutorialCurrentStepInfo::ResolveName(const std::string& name) {
    std::string resolved = name;
    // With a last inventory number of 7, "Inv_ANGEL_%LI" becomes "Inv_ANGEL_7". The counters are
    // read at each call, so the same script name can lead to another object later.
    ReplaceAll(resolved, "%LI", std::to_string(ProcessCounters::Process().LastInventoryNumber()));
    ReplaceAll(resolved, "%LO", std::to_string(ProcessCounters::Process().LastTubeNumber()));
    return resolved;
}

engine::GameObject* TutorialCurrentStepInfo::FindTarget(engine::Scene& scene,
                                                        const std::string& name) {
    const std::string resolved = ResolveName(name);
    if (resolved.empty() || resolved.back() != '*') {
        return scene.Find(resolved);
    }
    // A lone "*" leaves an empty prefix, which the first active object visited matches.
    const std::string_view prefix(resolved.data(), resolved.size() - 1);
    engine::GameObject* found = nullptr;
    scene.ForEachActive([&](engine::GameObject& o) {
        // The visit goes on after a match, so the null test is what keeps the first one.
        if (found == nullptr && o.name().starts_with(prefix)) {
            found = &o;
        }
    });
    return found;
}

std::optional<engine::Vec3> TutorialCurrentStepInfo::GetCursorPoint(
    const TutorialCursorPoint& point, engine::Runtime& runtime, std::string* error) {
    if (!point.objectName) {
        return WorldToScreen(runtime, point.movePosition, error);
    }
    engine::GameObject* object = FindTarget(runtime.scene(), *point.objectName);
    if (object == nullptr) {
        if (error != nullptr) {
            *error = "no active object named " + ResolveName(*point.objectName);
        }
        return std::nullopt;
    }
    // Interface elements stand at their screen position; everything on the board (pieces,
    // stations, portals) stands in the world.
    if (engine::Widget::LayoutOf(*object) != nullptr) {
        // The layout pass comes before the read, so the position is not one left from an earlier
        // pass.
        runtime.ui().Layout();
        const engine::Vec3 p = object->transform().position();
        return engine::Vec3(p.x, p.y, 0.0f);
    }
    return WorldToScreen(runtime, object->transform().position(), error);
}

TutorialCurrentStepInfo* TutorialCurrentStepInfo::NextStep() {
    // Cleared first, so that nullptr with an empty error means the end of the script and nullptr
    // with a text means a step that could not be prepared; StartNextStep tells them apart this
    // way.
    error_.clear();
    // The index stops at steps.size(): with two steps it runs -1, 0, 1, 2 and stays at 2.
    if (currentStepIndex < static_cast<std::int32_t>(steps.size())) {
        ++currentStepIndex;
    }
    if (currentStepIndex >= static_cast<std::int32_t>(steps.size())) {
        return nullptr;
    }
    // The index stays on a step that fails, so PrepareFrom can still complete it; another NextStep
    // goes on to the one after.
    if (!Prepare(steps[static_cast<std::size_t>(currentStepIndex)], &error_)) {
        return nullptr;
    }
    return this;
}

bool TutorialCurrentStepInfo::Prepare(const TutorialStepDto& step, std::string* error) {
    const std::optional<engine::Vec3> first = GetCursorPoint(step.first, runtime_, error);
    // Tried only when the first point was found, so error keeps the first reason.
    const std::optional<engine::Vec3> second =
        first ? GetCursorPoint(step.second, runtime_, error) : std::nullopt;
    if (!first || !second) {
        return false;
    }
    currentStep.emplace(*first, *second, step.actionType, step.completionCondition);
    return true;
}

bool TutorialCurrentStepInfo::PrepareFrom(engine::Vec3 first) {
    const TutorialStepDto* step = CurrentStepDto();
    if (step == nullptr) {
        return false;
    }
    // The reason stays local, so Error() still holds the one from NextStep, which the caller logs.
    std::string why;
    const std::optional<engine::Vec3> second = GetCursorPoint(step->second, runtime_, &why);
    if (!second) {
        return false;
    }
    currentStep.emplace(first, *second, step->actionType, step->completionCondition);
    error_.clear();
    return true;
}

bool TutorialCurrentStepInfo::Refresh() {
    const TutorialStepDto* step = CurrentStepDto();
    if (step == nullptr || !currentStep) {
        return false;
    }
    std::string ignored;
    return Prepare(*step, &ignored);
}

const TutorialStep& TutorialCurrentStepInfo::Current() const {
    // The four getters below go through here. After the script's end the last prepared step is
    // still returned.
    if (!currentStep) {
        throw engine::InvalidOperation("The tutorial has no prepared step yet");
    }
    return *currentStep;
}

engine::Vec3 TutorialCurrentStepInfo::FirstPosition() const {
    return Current().FirstPosition();
}
engine::Vec3 TutorialCurrentStepInfo::SecondPosition() const {
    return Current().SecondPosition();
}
TutorialActionType TutorialCurrentStepInfo::ActionType() const {
    return Current().ActionType();
}
const game::TutorialStepComplectionCondition&
TutorialCurrentStepInfo::TutorialStepComplectionCondition() const {
    return Current().TutorialStepComplectionCondition();
}

}  // namespace game
