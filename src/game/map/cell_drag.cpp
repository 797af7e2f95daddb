/*
 * Turns pointer positions into jumps from cell to cell and tells taps from drags. Aim adds the
 * pointer's way in the world to the object's starting place, and Jump decides whether that aim is
 * far enough off and which cell it means. Nothing is remembered between calls, so the caller keeps
 * the starting points.
 */
#include "game/map/cell_drag.hpp"

#include <cmath>

#include "engine/camera/camera.hpp"
#include "engine/core/errors.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "game/map/board_object.hpp"
#include "game/map/cell_rule.hpp"
#include "game/map/pointer_pick.hpp"

namespace game {
namespace {

float DistanceXY(engine::Vec2 a, engine::Vec3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

engine::Vec3 CellDrag::ToWorld(engine::Runtime& runtime, engine::Vec3 screen) {
    engine::Camera* camera = runtime.mainCamera();
    if (camera == nullptr) {
        throw engine::InvalidOperation("An object is dragged without a main camera");
    }
    return camera->ScreenToWorldPoint({screen.x, screen.y});
}

std::optional<engine::Vec2> CellDrag::Aim(engine::Runtime& runtime, engine::Vec3 tap,
                                          engine::Vec3 finish, engine::Vec3 start) {
    // Both points go through the camera as it is now, so a camera that moved since the press adds
    // nothing to the way.
    const engine::Vec3 from = ToWorld(runtime, tap);
    const engine::Vec3 to = ToWorld(runtime, finish);
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // This is a squared length: the limit stands for a way of 0.00001 world units.
    if (dx * dx + dy * dy < 1e-10f) {
        return std::nullopt;
    }
    return engine::Vec2{start.x + dx, start.y + dy};
}

std::optional<engine::Vec2> CellDrag::Jump(Rule rule, engine::Vec2 aim, engine::Vec3 now) {
    // The distance must exceed the threshold: a piece at x 3 stays for an aim of 3.5 and goes to 4
    // for 3.6.
    if (DistanceXY(aim, now) <= rule.threshold) {
        return std::nullopt;
    }
    if (rule.snap == Snap::Nearest) {
        return engine::Vec2{static_cast<float>(RoundHalfToEven(aim.x)),
                            static_cast<float>(RoundHalfToEven(aim.y))};
    }
    // Cutting is uneven by direction: from x 3, an aim of 4.2 gives 4, while 1.9 gives 1, two
    // cells at once.
    return engine::Vec2{std::trunc(aim.x), std::trunc(aim.y)};
}

bool CellDrag::IsTap(engine::Vec3 start, engine::Vec3 now) {
    return DistanceXY({start.x, start.y}, now) < kTapDistance;
}

bool CellDrag::TappedInEditor(const engine::Component& object, bool editor) {
    engine::Runtime& runtime = object.runtime();
    // The release is tested first, so the ray is cast only in a frame where the pointer went up.
    if (!editor || !runtime.input().primaryUp ||
        PickUnderPointer(runtime) != &object.gameObject()) {
        return false;
    }
    const auto* board = object.gameObject().GetComponent<BoardObject>();
    // An object without a BoardObject has no record of being carried, so the release counts as a
    // tap.
    return board == nullptr || !board->MovedInPress();
}

}  // namespace game
