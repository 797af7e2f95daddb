#include "engine/runtime/runtime.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.hpp"
#include "engine/log/log.hpp"
#include "engine/render/renderers.hpp"

namespace engine {

Runtime::Runtime(Platform& platform, std::uint32_t seed)
    : platform_(platform),
      routines_(time_),
      random_(seed),
      scene_(std::make_unique<Scene>(*this)),
      ui_(std::make_unique<UiSystem>(*this)) {}

Runtime::~Runtime() {
    scene_->Clear();
    routines_.StopEverything();
}

void Runtime::Tick(const InputSnapshot& input, float deltaTime) {
    input_ = input;
    time_.deltaTime = deltaTime;
    time_.time += deltaTime;
    ++time_.frameCount;

    scene_->RunStarts();
    Scene::Guard("interface input", [&] { ui_->ProcessInput(input_); });
    scene_->RunUpdates();
    routines_.ResumeDue();
    tweens_.Advance(deltaTime);
    scene_->FlushDestroyed();

    if (reloadRequested_) {
        reloadRequested_ = false;
        if (teardown_) {
            Scene::Guard("scene teardown", [&] { teardown_(*this); });
        }
        scene_->Clear();
        routines_.StopEverything();
        mainCamera_ = nullptr;
        BuildScene();
    }
}

void Runtime::BuildScene() {
    if (builder_) {
        Scene::Guard("scene build", [&] { builder_(*this); });
    }
}

void Runtime::RequestReload() {
    reloadRequested_ = true;
}

bool Runtime::Idle(double& secondsToNextWait) const {
    bool frameWaits = false;
    secondsToNextWait = routines_.SecondsToNextTimedWait(frameWaits);
    if (frameWaits || tweens_.RunningCount() != 0 || input_.primaryHeld || ui_->Busy() ||
        reloadRequested_) {
        return false;
    }
    // Something set moving this frame after the updates ran (a train sent off by a
    // deferred check) has not changed the picture yet; it says so itself.
    bool animating = false;
    scene_->ForEachActive([&animating](GameObject& o) {
        if (animating) {
            return;
        }
        for (const auto& c : o.components()) {
            if (c->enabled() && !c->destroyed() && c->Animating()) {
                animating = true;
                return;
            }
        }
    });
    return !animating;
}

namespace {

struct WorldItem {
    int order = 0;
    float z = 0.0f;
    std::size_t sequence = 0;
    DrawCommand command;
};

Color Mix(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

DrawList Runtime::BuildDrawList() const {
    DrawList list;
    const Vec2 screen = screenSize();
    list.width = static_cast<int>(screen.x);
    list.height = static_cast<int>(screen.y);
    const Camera* camera = mainCamera_;
    if (camera != nullptr && camera->isActiveAndEnabled()) {
        list.clear = camera->background;
        const float pxPerWorld = 1.0f / camera->WorldPerPixel();
        std::vector<WorldItem> items;
        std::size_t sequence = 0;
        scene_->ForEachActive([&](GameObject& o) {
            for (const auto& c : o.components()) {
                auto* r = dynamic_cast<WorldRenderer*>(c.get());
                if (r == nullptr || !r->enabled()) {
                    continue;
                }
                const Transform& t = o.transform();
                const Vec3 pos = t.position();
                const Vec3 scale = t.lossyScale();
                WorldItem item{r->sortingOrder, pos.z, sequence++, DrawRect{}};
                if (auto* s = dynamic_cast<SpriteRenderer*>(r)) {
                    if (s->sprite.empty() || s->color.a <= 0.0f) {
                        continue;
                    }
                    const Vec3 centre = t.TransformPoint(Vec3(s->offset, 0.0f));
                    item.command = DrawSprite{s->sprite,
                                              camera->WorldToScreenPoint(centre),
                                              {std::abs(s->size.x * scale.x) * pxPerWorld,
                                               std::abs(s->size.y * scale.y) * pxPerWorld},
                                              t.rotation(),
                                              s->color};
                } else if (auto* m = dynamic_cast<TextMesh*>(r)) {
                    if (m->text.empty()) {
                        continue;
                    }
                    DrawText text;
                    text.text = m->text;
                    text.anchor = camera->WorldToScreenPoint(pos);
                    text.pivot = m->pivot;
                    text.fontPx =
                        m->fontSize * m->characterSize * 0.1f * std::abs(scale.y) * pxPerWorld;
                    text.color = m->color;
                    text.align = m->align;
                    item.command = text;
                } else if (auto* l = dynamic_cast<LineRenderer*>(r)) {
                    for (std::size_t i = 1; i < l->points.size(); ++i) {
                        Vec3 a = l->points[i - 1];
                        Vec3 b = l->points[i];
                        if (!l->useWorldSpace) {
                            a = t.TransformPoint(a);
                            b = t.TransformPoint(b);
                        }
                        WorldItem seg{
                            r->sortingOrder, std::max(a.z, b.z), sequence++,
                            DrawLine{camera->WorldToScreenPoint(a), camera->WorldToScreenPoint(b),
                                     std::max(1.0f, l->startWidth * pxPerWorld),
                                     Mix(l->startColor, Color::White())}};
                        items.push_back(std::move(seg));
                    }
                    continue;
                } else {
                    continue;
                }
                items.push_back(std::move(item));
            }
        });
        // Higher drawing order on top; within an order, far (large z) first.
        std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
            if (a.order != b.order) {
                return a.order < b.order;
            }
            if (a.z != b.z) {
                return a.z > b.z;
            }
            return a.sequence < b.sequence;
        });
        list.commands.reserve(items.size());
        for (auto& item : items) {
            list.commands.push_back(std::move(item.command));
        }
    }
    ui_->AppendDraw(list);
    return list;
}

}  // namespace engine
