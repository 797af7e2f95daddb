#pragma once

#include <functional>

#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

// Fires onClick when pressed and released over itself while interactable.
class Button : public Selectable {
  public:
    UiEvent<> onClick;

    void AddListener(std::function<void()> listener) { onClick.AddListener(std::move(listener)); }
    void RemoveAllListeners() { onClick.RemoveAllListeners(); }

    // A tap from code: fires like a press and release, if interactable.
    void Click();

    void OnClick() override;
};

}  // namespace engine
