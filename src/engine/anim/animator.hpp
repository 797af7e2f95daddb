#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"

namespace engine {

class GameObject;

// A small state machine of timed animations driven by named triggers (a panel
// sliding in on "Open" and out on "Close"). Entering a state plays its animation
// from t = 0 to t = 1 over its duration, one step per frame.
class Animator : public Component {
  public:
    using Apply = std::function<void(GameObject&, float t)>;

    // The first state added is where the animator starts (not played).
    void AddState(std::string name, Apply apply, float duration);
    // A trigger moves to a state; from "" means from any state. Transitions from
    // the current state win over any-state ones.
    void AddTransition(std::string trigger, std::string toState, std::string fromState = "");
    // Takes the trigger's transition from the current state, if there is one;
    // an unknown trigger is ignored.
    void SetTrigger(const std::string& trigger);
    // Enters a state directly, playing its animation from the start.
    void Play(const std::string& state);
    bool HasState(const std::string& state) const;

    const std::string& currentState() const { return current_; }
    bool playing() const { return playing_; }

    // Called with the state's name when its animation reaches t = 1.
    void AddStateFinishedListener(std::function<void(const std::string&)> listener) {
        onStateFinished_.push_back(std::move(listener));
    }

    void Update() override;
    bool Animating() const override { return playing_; }

  private:
    struct State {
        std::string name;
        Apply apply;
        float duration = 0.0f;
    };
    struct Transition {
        std::string trigger;
        std::string to;
        std::string from;
    };
    const State* Find(const std::string& name) const;
    void Step(float deltaTime);

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<std::function<void(const std::string&)>> onStateFinished_;
    std::string current_;
    float elapsed_ = 0.0f;
    bool playing_ = false;
    std::uint64_t playCount_ = 0;
};

}  // namespace engine
