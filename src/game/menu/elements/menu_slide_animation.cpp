/*
 * Slides a set of panels by writing their offsets from an animator's states, and lets a coroutine
 * wait for such a slide. AddSlideAnimation registers the states and their triggers;
 * PlayMenuAnimation then fires a trigger by name and suspends until that state is over. The two
 * meet only in the animator and in the state names they share.
 */
#include "game/menu/elements/menu_slide_animation.hpp"

#include <memory>
#include <utility>

#include "engine/anim/animator.hpp"
#include "engine/tween/easing.hpp"
#include "engine/ui/widget.hpp"

namespace game {

void AddSlideAnimation(engine::Animator& animator, std::vector<SlidePanel> panels, float duration) {
    // The callbacks of three states outlive this call, so they share one heap copy of the panels.
    auto shared = std::make_shared<std::vector<SlidePanel>>(std::move(panels));
    auto slide = [shared](bool in) {
        return [shared, in](engine::GameObject&, float t) {
            const float eased = engine::Evaluate(engine::Ease::OutQuad, t);
            for (const SlidePanel& p : *shared) {
                if (engine::Widget* w = p.widget.get()) {
                    // Chosen anew on each step, so a panel follows a change of canvas shape in
                    // mid-slide.
                    const engine::Vec2 hidden =
                        p.landscapeHidden && w->Landscape() ? *p.landscapeHidden : p.hidden;
                    w->offset = in ? engine::Lerp(hidden, p.shown, eased)
                                   : engine::Lerp(p.shown, hidden, eased);
                }
            }
        };
    };
    animator.AddState("Idle", nullptr, 0.0f);
    animator.AddState("Open", slide(true), duration);
    animator.AddState("Close", slide(false), duration);
    animator.AddState("Shown", slide(true), 0.0f);
    animator.AddTransition("Open", "Open");
    animator.AddTransition("Close", "Close");
    animator.AddTransition("Shown", "Shown");
}

engine::Routine PlayMenuAnimation(engine::Ref<engine::Animator> animator, std::string trigger) {
    engine::Animator* a = animator.get();
    if (a == nullptr || !a->HasState(trigger)) {
        co_await engine::WaitForFrames(1);
        co_return;
    }
    a->SetTrigger(trigger);
    // Waits for the play of that state to end; another trigger (a quick reopen) ends it too.
    // (A named awaiter: a lambda temporary inside co_await trips the compiler.)
    engine::WaitUntil finished{[animator, trigger] {
        // Looked up again on each check, because the animator may be gone while the routine waits.
        engine::Animator* live = animator.get();
        return live == nullptr || !live->playing() || live->currentState() != trigger;
    }};
    co_await finished;
}

}  // namespace game
