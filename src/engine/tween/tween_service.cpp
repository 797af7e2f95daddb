/*
 * Steps a list of moves once per Advance. Move appends an entry and returns its id; Cancel only
 * marks entries, so the list never shrinks outside Advance. Finished and cancelled tweens, and
 * those whose target is gone, share the cancelled flag, and one sweep after the loop erases them.
 * Completion callbacks wait until after that sweep, so they can call Move or Cancel without
 * disturbing the loop.
 */
#include "engine/tween/tween_service.hpp"

#include <algorithm>

#include "engine/scene/scene.hpp"

namespace engine {

TweenHandle TweenService::Move(GameObject& target, Vec3 to, float duration, float delay, Ease ease,
                               std::function<void()> onComplete) {
    Tween t;
    t.id = nextId_++;
    t.target = Ref<GameObject>(target);
    t.key = &target;
    t.to = to;
    t.duration = std::max(0.0f, duration);
    t.delay = std::max(0.0f, delay);
    t.ease = ease;
    t.onComplete = std::move(onComplete);
    tweens_.push_back(std::move(t));
    return TweenHandle{tweens_.back().id};
}

void TweenService::Cancel(TweenHandle handle) {
    for (auto& t : tweens_) {
        if (t.id == handle.id) {
            t.cancelled = true;
        }
    }
}

bool TweenService::IsRunning(TweenHandle handle) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return t.id == handle.id && !t.cancelled; });
}

void TweenService::Advance(float deltaTime) {
    std::vector<std::function<void()>> completions;
    const std::size_t count = tweens_.size();  // tweens made by callbacks start next frame
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = tweens_[i];
        if (t.cancelled) {
            continue;
        }
        GameObject* target = t.target.get();
        if (target == nullptr) {
            t.cancelled = true;
            continue;
        }
        float step = deltaTime;
        if (t.delay > 0.0f) {
            const float used = std::min(t.delay, step);
            // A frame longer than the remaining delay gives its rest to the move: delay 0.1 and
            // step 0.25 leave 0.15 for elapsed.
            t.delay -= used;
            step -= used;
            if (t.delay > 0.0f) {
                continue;
            }
        }
        // The start point is read once the delay is over, so a target moved while waiting starts
        // from where it is then.
        if (!t.begun) {
            t.begun = true;
            t.from = target->transform().position();
        }
        t.elapsed += step;
        // A duration of zero lands on the end point in the first step, without a division by zero.
        const float k = t.duration > 0.0f ? std::min(1.0f, t.elapsed / t.duration) : 1.0f;
        target->transform().SetPosition(Lerp(t.from, t.to, Evaluate(t.ease, k)));
        if (k >= 1.0f) {
            t.cancelled = true;
            if (t.onComplete) {
                completions.push_back(std::move(t.onComplete));
            }
        }
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.cancelled; });
    for (auto& done : completions) {
        Scene::Guard("tween callback", done);
    }
}

}  // namespace engine
