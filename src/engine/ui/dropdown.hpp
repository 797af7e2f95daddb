#pragma once

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

class Text;

// A choice among text options. A click opens a list of the options below it on a
// canvas of its own above everything; choosing one sets the value and notifies, a
// press outside the list closes it.
class Dropdown : public Selectable {
  public:
    static constexpr int kListSortingBoost = 30000;

    std::vector<std::string> options;
    UiEvent<int> onValueChanged;
    // Shows the chosen option's text; optional.
    Ref<Text> captionText;
    float itemFontSize = 36.0f;
    Color itemColor = Color::White();
    Color selectedItemColor{0.85f, 0.85f, 0.85f, 1.0f};

    int value() const { return value_; }
    // Clamped to the options; notifies only when the value changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& more);
    // Puts the chosen option's text into the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return list_.get() != nullptr; }
    // The open list's root object, for tests and scripts.
    GameObject* list() const { return list_.get(); }

    void OnClick() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    int Clamp(int index) const;
    int value_ = 0;
    Ref<GameObject> list_;
};

}  // namespace engine
