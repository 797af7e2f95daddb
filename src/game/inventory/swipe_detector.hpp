#pragma once

#include <functional>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace game {

// Recognises the vertical swipe that pulls an object out of a button: a press that began
// on this button and travelled more than SWIPE_THRESHOLD pixels, at least as much up or down
// as sideways (a drag at 45 degrees pulls out). One press gives at most one swipe; sideways
// drags only scroll the row, which waits for the same travel before it scrolls. On a canvas
// laid out for a wide screen the inventory is a column beside the board: there the swipe is
// sideways and the column scrolls up and down.
class SwipeDetector : public engine::Component {
  public:
    SwipeDetector() = default;
    explicit SwipeDetector(float threshold) : SWIPE_THRESHOLD(threshold) {}

    void Update() override;

    const std::function<void()>& Callback() const { return callback; }
    void SetCallback(std::function<void()> callback_) { callback = std::move(callback_); }

    engine::Vec2 fingerDown{};
    engine::Vec2 fingerUp{};
    static constexpr float kDefaultThreshold = 20.0f;
    float SWIPE_THRESHOLD = kDefaultThreshold;

  private:
    bool IsPointerOverThis(engine::Vec2 screenPx) const;
    // True when the travel so far is a swipe (and the gesture is spent).
    bool CheckSwipe();

    std::function<void()> callback;
    bool startSwipe = false;
};

}  // namespace game
