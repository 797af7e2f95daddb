#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

// An on/off switch; a click flips it.
class Toggle : public Selectable {
  public:
    UiEvent<bool> onValueChanged;
    // Shown while on (a check mark); optional.
    Ref<GameObject> checkmark;

    bool isOn() const { return isOn_; }
    // Notifies only when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnClick() override;
    void OnEnable() override;

  private:
    void ShowState();
    bool isOn_ = false;
};

}  // namespace engine
