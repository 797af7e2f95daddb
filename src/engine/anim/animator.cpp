/*
 * Plays timed poses, one state at a time. A trigger picks a transition and enters its state
 * through Play, which restarts the clock and applies the first pose at once; Update then advances
 * the same Step by the frame time until t reaches 1 and the finish listeners hear the state's
 * name.
 */
#include "engine/anim/animator.hpp"

#include <algorithm>

#include "engine/core/errors.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

void Animator::AddState(std::string name, Apply apply, float duration) {
    if (duration < 0.0f) {
        throw ArgumentOutOfRange("duration");
    }
    if (HasState(name)) {
        throw InvalidOperation("Animator state already exists: " + name);
    }
    // Has to come before the push below, which moves name away.
    if (states_.empty()) {
        current_ = name;
    }
    states_.push_back({std::move(name), std::move(apply), duration});
}

void Animator::AddTransition(std::string trigger, std::string toState, std::string fromState) {
    transitions_.push_back({std::move(trigger), std::move(toState), std::move(fromState)});
}

bool Animator::HasState(const std::string& state) const {
    return Find(state) != nullptr;
}

const Animator::State* Animator::Find(const std::string& name) const {
    const auto it = std::find_if(states_.begin(), states_.end(),
                                 [&](const State& s) { return s.name == name; });
    return it == states_.end() ? nullptr : &*it;
}

void Animator::SetTrigger(const std::string& trigger) {
    const Transition* any = nullptr;
    for (const Transition& t : transitions_) {
        if (t.trigger != trigger) {
            continue;
        }
        if (t.from == current_) {
            Play(t.to);
            return;
        }
        // The first any-state match is only remembered, since a later entry may still start from
        // the current state and win.
        if (t.from.empty() && any == nullptr) {
            any = &t;
        }
    }
    if (any != nullptr) {
        Play(std::string(any->to));
    }
}

void Animator::Play(const std::string& state) {
    const State* s = Find(state);
    if (s == nullptr) {
        throw InvalidOperation("Animator has no state " + state);
    }
    current_ = s->name;
    elapsed_ = 0.0f;
    playing_ = true;
    ++playCount_;
    // The first pose shows in the frame of the trigger.
    Step(0.0f);
}

void Animator::Update() {
    Step(runtime().time().deltaTime);
}

void Animator::Step(float deltaTime) {
    if (!playing_) {
        return;
    }
    const State* s = Find(current_);
    if (s == nullptr) {
        playing_ = false;
        return;
    }
    elapsed_ += deltaTime;
    // With a duration of 0.5 and 0.2 elapsed, t is 0.4; a zero duration skips the division and
    // finishes inside Play itself.
    const float t = s->duration <= 0.0f ? 1.0f : std::min(1.0f, elapsed_ / s->duration);
    // Copies, because the callback may add states, which can reallocate states_ and leave s
    // dangling.
    const std::string name = s->name;
    const Apply apply = s->apply;
    const std::uint64_t play = playCount_;
    if (apply) {
        Scene::Guard("animation", [&] { apply(gameObject(), t); });
    }
    // A trigger set from inside the animation started another play; that one goes on.
    if (t >= 1.0f && play == playCount_) {
        // Cleared before the listeners run, so one that calls Play keeps its new animation going.
        playing_ = false;
        const auto listeners = onStateFinished_;
        for (const auto& listener : listeners) {
            Scene::Guard("animation finished", [&] { listener(name); });
        }
    }
}

}  // namespace engine
