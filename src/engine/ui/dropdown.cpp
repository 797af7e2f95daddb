/*
 * Keeps a chosen index into the options and shows it in the caption and in a list built on demand.
 * Show creates a separate root object with a canvas, a full-screen blocker and one button per
 * option; a row's button calls SetValue and then Hide, the blocker's only Hide. The list_
 * reference tells whether a list is open, so a second Show does nothing until Hide has cleared it.
 */
#include "engine/ui/dropdown.hpp"

#include <algorithm>

#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace engine {

int Dropdown::Clamp(int index) const {
    if (options.empty()) {
        return 0;
    }
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int index) {
    const int next = Clamp(index);
    // The comparison uses the clamped index: with three options and value 2, SetValue(9) becomes 2
    // and notifies nobody.
    if (next == value_) {
        return;
    }
    SetValueWithoutNotify(next);
    onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = Clamp(index);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.get()) {
        caption->text = options.empty() ? std::string() : options[static_cast<size_t>(value_)];
    }
}

void Dropdown::OnClick() {
    Show();
}

void Dropdown::OnEnable() {
    Widget::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The list is a root object of its own, not a child of this one, so it has to be closed here
    // or it would stay on screen.
    Hide();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) {
        return;
    }
    const Rect own = ScreenRect();
    const float scale = Scale();
    if (scale <= 0.0f) {
        return;
    }
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    // No canvas encloses the list's, so the owner's full order is added here: order 5 inside a
    // canvas of order 10 gives 30015.
    const int order = (canvas != nullptr ? canvas->DrawOrder() : 0) + kListSortingBoost;

    Scene& s = scene();
    Scene::BuildScope build(s);
    GameObject& root = s.CreateObject("Dropdown List");
    root.AddComponent<Canvas>(order);
    list_ = root;

    // Catches presses outside the list and closes it.
    GameObject& blocker = s.CreateObject("Blocker", &root);
    blocker.AddComponent<Image>("", Color::Clear()).Stretch();
    // The listeners hold a reference instead of a bare pointer, so a press after the drop-down is
    // gone finds null and does nothing.
    Ref<Dropdown> self(this);
    blocker.AddComponent<Button>().AddListener([self] {
        if (Dropdown* d = self.get()) {
            d->Hide();
        }
    });

    const float count = static_cast<float>(options.size());
    // ScreenRect is in screen pixels while Place takes reference pixels, hence the division by the
    // scale.
    const Vec2 item = Vec2{own.w, own.h} / scale;
    // Below the drop-down, or above it when there is no room below.
    const bool below = own.y - own.h * count >= 0.0f;
    // Created after the blocker, so the rows lie above it and get the press first. With own.y 300
    // and height 100, three options just fit below; a fourth would reach -100, so the panel's
    // bottom edge goes to the drop-down's top instead.
    GameObject& panel = s.CreateObject("Items", &root);
    panel.AddComponent<Widget>(false).Place({0.0f, 0.0f}, {0.0f, below ? 1.0f : 0.0f},
                                            Vec2{own.x, below ? own.y : own.y + own.h} / scale,
                                            {item.x, item.y * count});
    for (std::size_t i = 0; i < options.size(); ++i) {
        GameObject& row = s.CreateObject("Item " + std::to_string(i), &panel);
        const int index = static_cast<int>(i);
        row.AddComponent<Image>("", index == value_ ? selectedItemColor : itemColor)
            .Place({0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, -item.y * static_cast<float>(i)}, item);
        row.AddComponent<Button>().AddListener([self, index] {
            if (Dropdown* d = self.get()) {
                d->SetValue(index);
                d->Hide();
            }
        });
        GameObject& label = s.CreateObject("Item Label", &row);
        Text& text = label.AddComponent<Text>(options[i]);
        text.Stretch();
        text.fontSize = itemFontSize;
    }
}

void Dropdown::Hide() {
    if (GameObject* root = list_.get()) {
        scene().Destroy(*root);
    }
    list_.reset();
}

}  // namespace engine
