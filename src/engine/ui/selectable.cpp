/*
 * Picks one of three tints from the interactable and pressed states and stores it on the target
 * image, which must happen before that image is drawn.
 */
#include "engine/ui/selectable.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

bool Selectable::IsPressed() const {
    return runtime().ui().IsPressed(*this);
}

void Selectable::ApplyStateTint() const {
    Image* image = targetGraphic.get();
    if (image == nullptr) {
        image = gameObject().GetComponent<Image>();
    }
    if (image == nullptr) {
        return;
    }
    // Tested first, so a widget disabled while held shows the disabled colour.
    if (!IsInteractable()) {
        image->SetStateTint(disabledColor);
    } else if (IsPressed()) {
        image->SetStateTint(pressedColor);
    } else {
        image->SetStateTint(normalColor);
    }
}

}  // namespace engine
