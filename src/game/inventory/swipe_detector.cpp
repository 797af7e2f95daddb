#include "game/inventory/swipe_detector.hpp"

#include <cmath>

#include "engine/log/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"

namespace game {

void SwipeDetector::Update() {
    const engine::InputSnapshot& input = runtime().input();
    if (input.primaryDown && IsPointerOverThis(input.pointer)) {
        startSwipe = true;
        fingerDown = input.pointer;
        fingerUp = input.pointer;
    }
    // A flick may reach the game as a press, then its moves and release in one frame: the
    // release's position still counts as the gesture's last.
    if (startSwipe && (input.primaryHeld || input.primaryUp)) {
        fingerUp = input.pointer;
        if (CheckSwipe()) {
            startSwipe = false;
        }
    }
    if (input.primaryUp) {
        startSwipe = false;
    }
}

bool SwipeDetector::IsPointerOverThis(engine::Vec2 screenPx) const {
    for (engine::Widget* widget : runtime().ui().HitTest(screenPx)) {
        // A hit on the button or on anything drawn inside it.
        for (const engine::GameObject* object = &widget->gameObject(); object != nullptr;
             object = object->parent()) {
            if (object->GetComponent<SwipeDetector>() == this) {
                return true;
            }
        }
    }
    return false;
}

bool SwipeDetector::CheckSwipe() {
    const float dy = fingerDown.y - fingerUp.y;
    const float dx = fingerDown.x - fingerUp.x;
    // On a wide screen the inventory stands in a column beside the board: a piece comes out
    // sideways, toward the board.
    const engine::Widget* own = engine::Widget::LayoutOf(gameObject());
    if (own != nullptr && own->Landscape()) {
        if (std::abs(dx) > SWIPE_THRESHOLD && std::abs(dx) >= std::abs(dy)) {
            engine::Log::Info(dx > 0 ? "Swipe Left" : "Swipe Right");
            if (callback) {
                callback();
            }
            fingerUp = fingerDown;
            return true;
        }
        return false;
    }
    if (std::abs(dy) > SWIPE_THRESHOLD && std::abs(dy) >= std::abs(dx)) {
        engine::Log::Info(dy > 0 ? "Swipe UP" : "Swipe Down");
        if (callback) {
            callback();
        }
    } else if (std::abs(dx) > SWIPE_THRESHOLD && std::abs(dx) > std::abs(dy)) {
        engine::Log::Info(dx > 0 ? "Swipe Right" : "Swipe Left");
    } else {
        return false;
    }
    fingerUp = fingerDown;
    return true;
}

}  // namespace game
