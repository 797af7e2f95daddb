/*
 * Rearranges the play screen's widgets when the screen size changes. Update notices the new size
 * and hands the computed layout to Arrange, which goes to ArrangeWide on a wide screen and to
 * ArrangeTall only when turning back from one. Move records each widget's placement in places_
 * before overwriting it, and ArrangeTall restores from there. Settings that Move does not cover
 * are kept in the optional members, filled at the first wide arrangement.
 */
#include "game/menu/elements/play_screen_layout_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime/runtime.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"
#include "game/menu/elements/horizontal_layout_group.hpp"
#include "game/menu/items_ui/inventory_item_prefab.hpp"
#include "game/menu/items_ui/scroll_controller.hpp"
#include "game/menu/play_screen_layout.hpp"

namespace game {
namespace {

constexpr engine::Vec2 kTopLeft{0.0f, 1.0f};
constexpr engine::Vec2 kTopRight{1.0f, 1.0f};
constexpr engine::Vec2 kBottomLeft{0.0f, 0.0f};
constexpr engine::Vec2 kBottomRight{1.0f, 0.0f};
constexpr engine::Vec2 kMiddle{0.5f, 0.5f};
constexpr engine::Vec2 kMiddleLeft{0.0f, 0.5f};
// Reference pixels from a column's edge to what it holds.
constexpr float kInset = 48.0f;
// Between a column's panel and the screen's edge.
constexpr float kPanelMargin = 12.0f;

void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& parts, bool shown) {
    for (const auto& part : parts) {
        if (engine::GameObject* o = part.get()) {
            o->SetActive(shown);
        }
    }
}

void Show(const engine::Ref<engine::Widget>& widget, bool shown) {
    if (engine::Widget* w = widget.get()) {
        w->gameObject().SetActive(shown);
    }
}

}  // namespace

void PlayScreenLayoutController::Update() {
    const engine::Vec2 screen = runtime().screenSize();
    // The stored size starts at -1 by -1, which no real screen matches, so the first Update
    // arranges.
    if (screen == arranged_) {
        return;
    }
    arranged_ = screen;
    Arrange(PlayScreenLayout::For(screen), screen);
}

void PlayScreenLayoutController::Move(engine::Widget* widget, engine::Vec2 anchor,
                                      engine::Vec2 pivot, engine::Vec2 offset, engine::Vec2 size,
                                      bool keepOffset) {
    if (widget == nullptr) {
        return;
    }
    // Must come before the writes below, or the wide placement would be recorded as the widget's
    // own.
    places_.Keep(*widget);
    widget->anchor = anchor;
    widget->pivot = pivot;
    // ArrangeWide keeps the offset of topBar, inventory and hintPanel, the same three that
    // ArrangeTall names to Restore: the menu's slide writes those offsets, and a write here would
    // fight it.
    if (!keepOffset) {
        widget->offset = offset;
    }
    widget->size = size;
    widget->stretch = false;
    widget->stretchWidth = false;
}

void PlayScreenLayoutController::Arrange(const PlayScreenLayout& layout, engine::Vec2 screen) {
    const bool wide = layout.landscape;
    // landscape_ starts false, so a screen that is tall from the start counts as not turned and
    // nothing is touched. A wide screen is arranged again at each new size, since its columns
    // depend on it.
    const bool turned = wide != landscape_;
    landscape_ = wide;
    if (wide) {
        ArrangeWide(layout, screen);
    } else if (turned) {
        ArrangeTall();
    }
    // Runs after the arranging above, because the rebuild needs the direction and padding set
    // there.
    if (turned) {
        // The inventory starts over at its start along its new way.
        if (HorizontalLayoutGroup* content = inventoryContent.get()) {
            content->offset = {0.0f, 0.0f};
            content->Rebuild();
        }
        if (ScrollController* row = inventoryRow.get()) {
            row->ToStart();
        }
    }
}

void PlayScreenLayoutController::ArrangeTall() {
    // The bars' own offsets belong to the menu's slide.
    places_.Restore({topBar.get(), inventory.get(), hintPanel.get()});
    // From here on come the things ArrangeWide changes directly rather than through Move, so each
    // is set back by hand. A new direct change there needs its reverse here.
    ShowAll(barPanel, true);
    ShowAll(rowPanel, true);
    Show(barColumn, false);
    Show(rowColumn, false);
    if (engine::Text* name = levelName.get(); name != nullptr && levelNameWrap_.has_value()) {
        name->wrap = *levelNameWrap_;
    }
    if (engine::ScrollRect* row = inventory.get()) {
        row->vertical = false;
    }
    if (HorizontalLayoutGroup* content = inventoryContent.get()) {
        content->downward = false;
        if (tallPadding_) {
            content->padding = *tallPadding_;
        }
    }
    if (engine::Text* count = badgeCount.get(); count != nullptr && tallBadgeFont_) {
        count->fontSize = *tallBadgeFont_;
    }
}

void PlayScreenLayoutController::ArrangeWide(const PlayScreenLayout& layout, engine::Vec2 screen) {
    // A scale of zero or less would spoil the divisions below, so it counts as 1.
    const float scale = layout.scale > 0.0f ? layout.scale : 1.0f;
    // The columns in reference pixels: each from the screen's edge to the board's, full height.
    const float side = layout.side / scale;
    // Dividing by the scale turns screen pixels into reference pixels: 1080 pixels at scale 0.5
    // make 2160.
    const float height = screen.y / scale;
    const float inner = side - 2.0f * kInset;

    // The left column: the top bar's items.
    Move(topBar.get(), kMiddleLeft, kMiddleLeft, {}, {side, height}, true);
    ShowAll(barPanel, false);
    Show(barColumn, true);
    Move(barColumn.get(), kMiddle, kMiddle, {},
         {side - 2.0f * kPanelMargin, height - 2.0f * kPanelMargin});
    if (engine::Text* name = levelName.get()) {
        // Kept only the first time: at a later wide size wrap is already true, and the tall value
        // would be lost.
        if (!levelNameWrap_.has_value()) {
            levelNameWrap_ = name->wrap;
        }
        // Two lines if need be: the column is narrower than the bar.
        Move(name, kTopLeft, kTopLeft, {kInset, -kInset}, {inner, 120.0f});
        name->wrap = true;
    }
    // Offsets run downwards from the column's top as negative numbers: the coins sit at -48 - 120
    // - 70 = -238, the wagons at -368 and the first row of small buttons at -538.
    const float coins = -kInset - 120.0f - 70.0f;
    Move(coin.get(), kTopLeft, kMiddle, {kInset + 40.0f, coins}, {80.0f, 80.0f});
    Move(balance.get(), kTopLeft, kMiddleLeft, {kInset + 100.0f, coins}, {inner - 100.0f, 90.0f});
    const float wagons = coins - 130.0f;
    Move(wagon.get(), kTopLeft, kMiddle, {kInset + 40.0f, wagons}, {90.0f, 90.0f});
    Move(wagonCount.get(), kTopLeft, kMiddleLeft, {kInset + 100.0f, wagons}, {120.0f, 90.0f});
    Move(buy.get(), kTopLeft, kMiddle, {kInset + 325.0f, wagons}, {130.0f, 130.0f});
    if (engine::Text* count = badgeCount.get()) {
        if (!tallBadgeFont_) {
            tallBadgeFont_ = count->fontSize;
        }
        count->fontSize = kWideBadgeFont;
    }
    // The small buttons in a grid of three across, in the middle of the column.
    const float grid = kInset + kGridButton / 2.0f +
                       std::max(0.0f, (inner - (2.0f * kGridStep + kGridButton)) / 2.0f);
    if (engine::Widget* bar = topBar.get()) {
        int slot = 0;
        for (const char* name : kBarButtons) {
            const engine::GameObject* button = bar->gameObject().FindChild(name);
            // A missing button uses up no slot, so the ones after it close the gap.
            if (button == nullptr) {
                continue;
            }
            // With a side of 600, inner is 504 and three buttons span 460, so the spare 44 is
            // halved and grid, the first centre, is 48 + 70 + 22 = 140. Slot 4 then falls in
            // column 1, row 1, at x 300 and y -698.
            const int column = slot % 3;
            const int row = slot / 3;
            Move(engine::Widget::LayoutOf(*button), kTopLeft, kMiddle,
                 {grid + kGridStep * static_cast<float>(column),
                  wagons - 170.0f - kGridStep * static_cast<float>(row)},
                 {kGridButton, kGridButton});
            ++slot;
        }
    }
    // The solvability answer at the column's foot.
    Move(solvablePanel.get(), kBottomLeft, kBottomLeft,
         {kPanelMargin + 12.0f, kPanelMargin + 12.0f},
         {side - 2.0f * (kPanelMargin + 12.0f), 150.0f});
    Move(solvableText.get(), kMiddleLeft, kMiddleLeft, {30.0f, 0.0f},
         {side - 2.0f * (kPanelMargin + 12.0f) - 190.0f, 90.0f});

    // The right column: the inventory, scrolling up and down, the hint button at its foot.
    Move(inventory.get(), kTopRight, kTopRight, {}, {side, height - kHintFoot}, true);
    if (engine::ScrollRect* row = inventory.get()) {
        row->vertical = true;
    }
    ShowAll(rowPanel, false);
    Show(rowColumn, true);
    Move(rowColumn.get(), kMiddle, kMiddle, {},
         {side - 2.0f * kPanelMargin, height - kHintFoot - kPanelMargin});
    if (HorizontalLayoutGroup* content = inventoryContent.get()) {
        const float cell = kInventoryItemSize.x + content->spacing;
        // The wide padding is worked out from this kept value, not from the current one, so
        // arranging again at another wide size does not add the margin a second time. A tall
        // padding of 10 gives 34 each time.
        if (!tallPadding_) {
            tallPadding_ = content->padding;
        }
        // Clear of the column panel's border at its top and bottom.
        content->padding = *tallPadding_ + kPanelMargin * 2.0f;
        content->downward = true;
        // A row of n items has only n - 1 gaps, so one spacing is added before dividing by the
        // cell. For instance, a side of 600 with items 150 wide and a spacing of 10 gives 514 /
        // 160, rounded down to 3. The lower bound keeps one item per row even in a very narrow
        // column.
        content->across = std::clamp(
            static_cast<int>(std::floor((side - 2.0f * kInset + content->spacing) / cell)), 1, 3);
        Move(content, {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {side, content->size.y});
    }
    Move(moreAbove.get(), {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {240.0f, 70.0f});
    Move(moreBelow.get(), {0.5f, 0.0f}, {0.5f, 0.0f}, {}, {240.0f, 70.0f});
    Move(hintPanel.get(), kBottomRight, kBottomRight, {}, {side - 2.0f * kPanelMargin, kHintFoot},
         true);
}

}  // namespace game
