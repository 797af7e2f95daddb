#include "game/menu/elements/start_menu_layout_controller.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/runtime/runtime.hpp"
#include "engine/ui/widget.hpp"

namespace game {
namespace {

constexpr engine::Vec2 kMiddle{0.5f, 0.5f};
constexpr engine::Vec2 kTopMiddle{0.5f, 1.0f};
constexpr engine::Vec2 kMiddleRight{1.0f, 0.5f};
// The first row of packages on a wide screen, under the heading and the coins.
constexpr float kFirstRow = -400.0f;
// Between the level grid's foot and the screen's foot.
constexpr float kGridFoot = 20.0f;
constexpr float kGridTop = 270.0f;

}  // namespace

void StartMenuLayoutController::Update() {
    const engine::Vec2 screen = runtime().screenSize();
    if (screen == arranged_) {
        return;
    }
    arranged_ = screen;
    engine::Widget* root = panel.get();
    if (root == nullptr) {
        return;
    }
    const bool wide = root->Landscape();
    if (wide) {
        const float scale = root->Scale();
        ArrangeWide(scale > 0.0f ? screen / scale : engine::Widget::kReferenceSize);
    } else if (landscape_) {
        ArrangeTall();
    }
    landscape_ = wide;
}

void StartMenuLayoutController::Move(const engine::Ref<engine::Widget>& widget, engine::Vec2 anchor,
                                     engine::Vec2 offset, engine::Vec2 size, bool keepOffset,
                                     bool keepPivot) {
    engine::Widget* w = widget.get();
    if (w == nullptr) {
        return;
    }
    places_.Keep(*w);
    w->anchor = anchor;
    if (!keepPivot) {
        w->pivot = kMiddle;
    }
    if (!keepOffset) {
        w->offset = offset;
    }
    w->size = size;
}

void StartMenuLayoutController::ArrangeWide(engine::Vec2 area) {
    // The panels cover the screen; their offsets belong to the slides.
    for (const auto* part : {&panel, &titlePanel, &packagePanel}) {
        Move(*part, kMiddle, {}, area, true);
    }

    // The title screen: the name and the train on the left, options and quit under them, the
    // start button on the right.
    const float left = -area.x / 4.0f;
    Move(title, kMiddle, {left, 300.0f}, {900.0f, 200.0f});
    Move(train, kMiddle, {left - 70.0f, 110.0f}, {140.0f, 140.0f});
    Move(wagon, kMiddle, {left + 70.0f, 110.0f}, {140.0f, 140.0f});
    Move(optionBtn, kMiddle, {left - 230.0f, -220.0f}, {200.0f, 200.0f});
    Move(exitGameBtn, kMiddle, {left + 230.0f, -220.0f}, {200.0f, 200.0f});
    Move(startBtn, kMiddle, {area.x / 4.0f, 60.0f}, {380.0f, 380.0f});

    // The packages in rows of three; a short last row is centred.
    const std::size_t count = packages.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t row = i / 3;
        const std::size_t inRow = std::min<std::size_t>(3, count - row * 3);
        const float column = static_cast<float>(i % 3) - static_cast<float>(inRow - 1) / 2.0f;
        Move(packages[i], kTopMiddle,
             {column * kPackageStep.x, kFirstRow - kPackageStep.y * static_cast<float>(row)},
             {510.0f, 170.0f});
    }
    for (const auto& levels : levelsButtons) {
        if (engine::Widget* w = levels.get()) {
            Move(levels, w->anchor, w->offset, {kWideLevelsButton, kWideLevelsButton});
        }
    }
    // The small buttons down the right edge, the first at the top.
    Move(smallButtons, kMiddleRight, {-100.0f, 0.0f}, {170.0f, 720.0f});
    for (const auto& button : smallButtonList) {
        if (engine::Widget* w = button.get()) {
            const WidgetPlaces::Placement* own = places_.Own(*w);
            const engine::Vec2 along = own == nullptr ? w->offset : own->offset;
            Move(button, kMiddle, {0.0f, -along.x}, w->size);
        }
    }
    // The level grid from under its header to the screen's foot.
    if (engine::Widget* grid = levelGrid.get()) {
        Move(levelGrid, grid->anchor, grid->offset,
             {grid->size.x, std::max(200.0f, area.y - kGridTop - kGridFoot)}, false, true);
    }
}

void StartMenuLayoutController::ArrangeTall() {
    // The panels' own offsets belong to the slides.
    places_.Restore({panel.get(), titlePanel.get(), packagePanel.get()});
}

}  // namespace game
