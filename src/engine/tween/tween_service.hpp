#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "engine/tween/easing.hpp"

namespace engine {

struct TweenHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Moves scene objects to a point over a time, after a delay, along an easing curve.
class TweenService {
  public:
    TweenHandle Move(GameObject& target, Vec3 to, float duration, float delay = 0.0f,
                     Ease ease = Ease::OutQuad, std::function<void()> onComplete = {});
    // Stops a tween where it is; its completion callback does not run.
    void Cancel(TweenHandle handle);
    bool IsRunning(TweenHandle handle) const;
    std::size_t RunningCount() const {
        return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                                      [](const Tween& t) { return !t.cancelled; }));
    }

    // Advances every tween by a frame's time; completion callbacks run here.
    void Advance(float deltaTime);

  private:
    struct Tween {
        std::uint64_t id = 0;
        Ref<GameObject> target;
        const GameObject* key = nullptr;
        Vec3 from;
        Vec3 to;
        float duration = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;
        bool begun = false;
        Ease ease = Ease::OutQuad;
        std::function<void()> onComplete;
        bool cancelled = false;
    };
    std::vector<Tween> tweens_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
