/*
 * Each change of state updates the check mark before listeners are called, so they find the new
 * state already in place.
 */
#include "engine/ui/toggle.hpp"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) {
        return;
    }
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::OnClick() {
    SetIsOn(!isOn_);
}

// Brings the check mark in line with the stored state.
void Toggle::OnEnable() {
    Widget::OnEnable();
    ShowState();
}

void Toggle::ShowState() {
    if (GameObject* mark = checkmark.get()) {
        mark->SetActive(isOn_);
    }
}

}  // namespace engine
