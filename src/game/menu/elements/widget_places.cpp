/*
 * Remembers the layout fields of widgets and writes them back later. Keep copies the fields as
 * they stand at that moment, so it must run before the caller moves the widget; Own and Restore
 * then read that copy. Entries hold a Ref, and one that has become empty is skipped on restoring.
 */
#include "game/menu/elements/widget_places.hpp"

#include <algorithm>

#include "engine/ui/widget.hpp"

namespace game {

void WidgetPlaces::Keep(engine::Widget& widget) {
    // A second call must not replace the entry, or the moved layout would become the one given
    // back.
    if (Own(widget) == nullptr) {
        own_.emplace_back(engine::Ref<engine::Widget>(&widget),
                          Placement{widget.anchor, widget.pivot, widget.offset, widget.size,
                                    widget.stretch, widget.stretchWidth});
    }
}

const WidgetPlaces::Placement* WidgetPlaces::Own(const engine::Widget& widget) const {
    const auto found = std::find_if(own_.begin(), own_.end(), [&widget](const auto& entry) {
        return entry.first.get() == &widget;
    });
    return found == own_.end() ? nullptr : &found->second;
}

void WidgetPlaces::Restore(std::initializer_list<const engine::Widget*> keepOffsets) {
    for (auto& [widget, place] : own_) {
        engine::Widget* w = widget.get();
        if (w == nullptr) {
            continue;
        }
        w->anchor = place.anchor;
        w->pivot = place.pivot;
        if (std::find(keepOffsets.begin(), keepOffsets.end(), w) == keepOffsets.end()) {
            w->offset = place.offset;
        }
        w->size = place.size;
        w->stretch = place.stretch;
        w->stretchWidth = place.stretchWidth;
    }
}

}  // namespace game
