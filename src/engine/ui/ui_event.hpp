#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/scene.hpp"

namespace engine {

// Listeners of a widget event. Each listener runs guarded: one that throws is
// logged and the others still hear the event.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }

    void Invoke(Args... args) const {
        // A listener may add or remove listeners; this event's round uses the old list.
        const std::vector<Listener> round = listeners_;
        for (const auto& listener : round) {
            Scene::Guard("interface event", [&] { listener(args...); });
        }
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
