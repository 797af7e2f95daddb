/*
 * Lays out the canvases and serves both drawing and pointer input from that walk. LayOut returns
 * nodes in drawing order with rect, clip and scale; AppendDraw reads them forwards and HitTest
 * backwards, so what is drawn last is hit first. ProcessInput turns pointer snapshots into a
 * single press held in press_: BeginPress picks the target and scroll view, MovePress scrolls or
 * drags, then EndPress may click or CancelPress drops it. Nodes are not kept between calls, so
 * HitTest and AppendDraw each lay out afresh.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

namespace {

bool HasEnabledCanvas(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (c->drawRole() == Component::DrawRole::Canvas && c->enabled() && !c->destroyed()) {
            return true;
        }
    }
    return false;
}

// The press goes to the nearest enabled selectable at or above what was hit, so a
// press on a button's label presses the button.
Selectable* SelectableAbove(GameObject& hit) {
    for (GameObject* o = &hit; o != nullptr; o = o->parent()) {
        for (Selectable* s : o->GetComponents<Selectable>()) {
            // A disabled selectable is passed over for one further up, but one that is merely not
            // interactable still takes the press and so shields what is above it.
            if (s->enabled()) {
                return s;
            }
        }
    }
    return nullptr;
}

// A scroll view switched off (held still while a piece is dragged out of it) still clips.
bool ClipsChildren(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (c->drawRole() == Component::DrawRole::Interface && !c->destroyed() &&
            static_cast<const Widget&>(*c).ClipsChildren()) {
            return true;
        }
    }
    return false;
}

}  // namespace

float UiSystem::scale() const {
    return Widget::ScaleFor(runtime_.screenSize());
}

// Scale of the canvas the press belongs to, so that the default drag threshold grows with the
// widgets the player sees; without target or scroll view it is the general scale.
float UiSystem::TargetScale() const {
    if (const Selectable* target = press_.target.get()) {
        return target->Scale();
    }
    if (const ScrollRect* scroll = press_.scroll.get()) {
        return scroll->Scale();
    }
    return scale();
}

std::vector<UiSystem::Node> UiSystem::LayOut() const {
    const std::uint64_t version = runtime_.scene().hierarchyVersion();
    // The canvas list is gathered again only when the hierarchy version changes. The sort below
    // runs on each call, because DrawOrder reads sortingOrder fields that can be set at any time.
    if (canvasesVersion_ != version) {
        canvases_.clear();
        runtime_.scene().ForEachActive([this](GameObject& o) {
            for (const auto& c : o.components()) {
                if (c->drawRole() == Component::DrawRole::Canvas && c->enabled() &&
                    !c->destroyed()) {
                    canvases_.push_back(static_cast<Canvas*>(c.get()));
                    break;
                }
            }
        });
        canvasesVersion_ = version;
    }
    std::vector<Canvas*> canvases = canvases_;
    // A stable sort keeps canvases of equal order in the order the scene was walked.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->DrawOrder() < b->DrawOrder();
    });

    const Vec2 screen = runtime_.screenSize();
    float s = Widget::ScaleFor(screen);
    std::vector<Node> nodes;
    std::function<void(GameObject&, Rect, const std::optional<Rect>&, bool)> walk =
        [&](GameObject& o, Rect parent, const std::optional<Rect>& clip, bool isRoot) {
            if (!o.activeSelf() || (!isRoot && HasEnabledCanvas(o))) {
                return;  // a nested canvas is drawn in its own order
            }
            Widget* w = Widget::LayoutOf(o);
            const Rect rect = (isRoot || w == nullptr) ? parent : w->RectIn(parent, s);
            if (w != nullptr) {
                // Runs before the children are placed, so a scroll view can bring its content back
                // within bounds and the corrected offset already counts in this pass.
                w->OnLayout(rect, s);
                if (!w->manualPosition) {
                    Transform& t = o.transform();
                    t.SetPosition(Vec3(rect.Center(), t.position().z));
                }
            }
            nodes.push_back({&o, rect, clip, s});
            // The object's own node keeps the outer clip; only its children get the narrower one.
            // Nested views intersect: x 0..100 around x 50..200 leaves 50..100.
            const std::optional<Rect> inner =
                ClipsChildren(o) ? (clip ? Overlap(*clip, rect) : rect) : clip;
            for (std::size_t i = 0; i < o.childCount(); ++i) {
                walk(*o.GetChild(i), rect, inner, false);
            }
        };
    for (Canvas* c : canvases) {
        s = c->ScaleFor(screen);
        walk(c->gameObject(), Rect{0.0f, 0.0f, screen.x, screen.y}, std::nullopt, true);
    }
    return nodes;
}

void UiSystem::Layout() const {
    LayOut();
}

std::vector<Widget*> UiSystem::HitTest(Vec2 screenPx) const {
    const std::vector<Node> nodes = LayOut();
    std::vector<Widget*> hits;
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->rect.Contains(screenPx) || (it->clip && !it->clip->Contains(screenPx))) {
            continue;  // outside it, or scrolled out of its view
        }
        for (const auto& c : it->object->components()) {
            if (c->drawRole() != Component::DrawRole::Interface || !c->enabled() ||
                c->destroyed()) {
                continue;
            }
            auto* w = static_cast<Widget*>(c.get());
            if (w->raycastTarget) {
                hits.push_back(w);
                // One hit per object is enough, since callers go on from the object and not from
                // the widget.
                break;
            }
        }
    }
    return hits;
}

void UiSystem::AppendDraw(DrawList& list) const {
    const std::vector<Node> nodes = LayOut();
    // A pass of its own, because a selectable may tint an image that comes earlier in the list.
    // Disabled widgets are included, so their state tint is refreshed too.
    for (const Node& n : nodes) {
        for (const auto& c : n.object->components()) {
            if (c->drawRole() == Component::DrawRole::Interface && !c->destroyed()) {
                static_cast<const Widget&>(*c).BeforeDraw();
            }
        }
    }
    for (const Node& n : nodes) {
        for (const auto& c : n.object->components()) {
            if (c->drawRole() == Component::DrawRole::Interface && c->enabled() &&
                !c->destroyed()) {
                // Remembers where this widget's commands begin, so that only those are cut to its
                // clip.
                const std::size_t first = list.commands.size();
                static_cast<const Widget&>(*c).AppendDraw(list, n.rect, n.scale, *this);
                if (n.clip) {
                    for (std::size_t i = first; i < list.commands.size(); ++i) {
                        ClipTo(list.commands[i], *n.clip);
                    }
                }
            }
        }
    }
}

Selectable* UiSystem::TargetUnder(Vec2 screenPx) const {
    const std::vector<Widget*> hits = HitTest(screenPx);
    // Only the topmost hit decides: a raycast target lying over a button without being inside it
    // blocks the button.
    return hits.empty() ? nullptr : SelectableAbove(hits.front()->gameObject());
}

void UiSystem::ProcessInput(const InputSnapshot& input) {
    Layout();  // positions are fresh for this frame's updates
    const Vec2 p = input.pointer;
    if (input.primaryDown) {
        BeginPress(p);
    } else if (press_.active && (input.primaryHeld || input.primaryUp)) {
        MovePress(p);
    }
    // Tested after the press or move was handled, so a press and release in the same snapshot
    // still clicks, and the last movement counts before the release.
    if (press_.active && input.primaryUp) {
        EndPress(p);
    } else if (press_.active && !input.primaryHeld && !input.primaryDown) {
        CancelPress();  // the release was lost (focus change)
    }
}

void UiSystem::BeginPress(Vec2 p) {
    press_ = Press{};
    // Set even when nothing is hit, so Busy reports presses on empty space as well.
    press_.active = true;
    press_.start = p;
    press_.last = p;
    const std::vector<Widget*> hits = HitTest(p);
    if (hits.empty()) {
        return;
    }
    GameObject& top = hits.front()->gameObject();
    press_.target = SelectableAbove(top);
    press_.scroll = top.GetComponentInParent<ScrollRect>();
    if (Selectable* t = press_.target.get(); t != nullptr && t->IsInteractable()) {
        press_.over = true;
        Scene::Guard("interface press", [&] { t->OnPointerDown(p); });
    }
}

void UiSystem::MovePress(Vec2 p) {
    const Vec2 fromStart = p - press_.start;
    ScrollRect* scroll = press_.scroll.get();
    const bool canScroll = scroll != nullptr && scroll->isActiveAndEnabled();
    if (!press_.dragging) {
        // Only a drag along the view's axis scrolls, so a swipe across it stays with the
        // widget under it (a piece pulled up out of the inventory row).
        const bool vertical = canScroll && scroll->vertical;
        const float along = vertical ? fromStart.y : fromStart.x;
        const float across = vertical ? fromStart.x : fromStart.y;
        const float threshold = canScroll && scroll->dragThresholdPx > 0.0f
                                    ? scroll->dragThresholdPx
                                    : kDragThreshold * TargetScale();
        // With a threshold of 20 on a sideways view, a move of (25, 10) starts scrolling by the
        // full 25, while (25, 30) stays with the widget. Once set, dragging lasts until the press
        // ends, which rules out a click.
        if (canScroll && std::abs(along) > threshold && std::abs(along) > std::abs(across)) {
            press_.dragging = true;
            Scene::Guard("interface drag", [&] { scroll->ScrollBy(along); });
        }
    } else if (canScroll) {
        const Vec2 step = p - press_.last;
        Scene::Guard("interface drag",
                     [&] { scroll->ScrollBy(scroll->vertical ? step.y : step.x); });
    }
    // Fetched only now, since scrolling can run listeners that may destroy the target.
    Selectable* t = press_.target.get();
    if (t != nullptr && !press_.dragging && t->IsInteractable() && !(p == press_.last)) {
        Scene::Guard("interface drag", [&] { t->OnDragTo(p); });
    }
    // Worked out on each move, so the pressed look goes when the pointer leaves the target and
    // returns when it comes back.
    press_.over = t != nullptr && !press_.dragging && TargetUnder(p) == t;
    press_.last = p;
}

void UiSystem::EndPress(Vec2 p) {
    Selectable* t = press_.target.get();
    const bool click =
        t != nullptr && !press_.dragging && t->IsInteractable() && TargetUnder(p) == t;
    // Cleared before the callbacks run, so they already see the interface as not busy and the
    // target as not pressed.
    press_ = Press{};
    if (click) {
        if (clickObserver_) {
            Scene::Guard("interface click", [&] { clickObserver_(*t); });
        }
        Scene::Guard("interface click", [&] { t->OnClick(); });
    }
}

void UiSystem::CancelPress() {
    press_ = Press{};
}

bool UiSystem::IsPressed(const Selectable& selectable) const {
    return press_.active && press_.over && press_.target.get() == &selectable;
}

bool UiSystem::Busy() const {
    return press_.active;
}

}  // namespace engine
