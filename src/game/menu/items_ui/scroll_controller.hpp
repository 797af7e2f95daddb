#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class ScrollRect;
}

namespace game {

// Lets the inventory row scroll again once the pointer that pulled a piece out is released,
// and shows that the row scrolls: a mark at each end where more buttons lie beyond it.
class ScrollController : public engine::Component {
  public:
    // Shown while the row goes on past its left or its right end; either may be absent.
    engine::Ref<engine::GameObject> moreBefore;
    engine::Ref<engine::GameObject> moreAfter;
    // The same for a row that scrolls up and down (the inventory column of a wide screen):
    // past its top or its bottom.
    engine::Ref<engine::GameObject> moreAbove;
    engine::Ref<engine::GameObject> moreBelow;

    void Awake() override;
    void Update() override;

    // Back to the row's start (each level begins there).
    void ToStart();

  private:
    engine::Ref<engine::ScrollRect> _scroll;
};

}  // namespace game
