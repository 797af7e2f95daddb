/*
 * Passes a click from code to the listeners, if interactable.
 */
#include "engine/ui/button.hpp"

namespace engine {

void Button::Click() {
    if (IsInteractable()) {
        OnClick();
    }
}

void Button::OnClick() {
    onClick.Invoke();
}

}  // namespace engine
