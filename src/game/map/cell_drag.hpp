#pragma once

#include <optional>

#include "engine/core/math.hpp"

namespace engine {
class Component;
class Runtime;
}  // namespace engine

namespace game {

// The one way a board object is dragged over the cells by the pointer, shared by the track
// pieces and the editor's free movement: the drag keeps where the pointer began (screen) and
// where the object stood (world); the object is aimed at where it stood plus the pointer's way
// since, and jumps to a whole cell once the aim is far enough from where it is; a release close
// to where the drag began is a tap, which turns it.
struct CellDrag {
    // How the object jumps: to the nearest cell (halves to even) once the aim is more than half
    // a cell away, as a piece does; or to the cell cut toward zero once it is more than a whole
    // cell away, as the editor moves the other objects (lagging up to a cell behind).
    enum class Snap { Nearest, TowardZero };
    struct Rule {
        Snap snap;
        float threshold;  // distance in the board's plane the aim must pass
    };
    static constexpr Rule kPiece{Snap::Nearest, 0.5f};
    static constexpr Rule kFreeMovement{Snap::TowardZero, 1.0f};
    // A piece released this close to where its drag began was tapped.
    static constexpr float kTapDistance = 0.2f;

    // The world point under a screen point, by the main camera (engine::InvalidOperation
    // without one).
    static engine::Vec3 ToWorld(engine::Runtime& runtime, engine::Vec3 screen);
    // Where the drag aims the object: where it stood plus the pointer's way from where the
    // drag began to where it is now; nothing while the pointer has not moved.
    static std::optional<engine::Vec2> Aim(engine::Runtime& runtime, engine::Vec3 tap,
                                           engine::Vec3 finish, engine::Vec3 start);
    // The cell the object jumps to for an aim, or nothing while it stays where it is.
    static std::optional<engine::Vec2> Jump(Rule rule, engine::Vec2 aim, engine::Vec3 now);
    // Whether a release with the object at `now` is a tap.
    static bool IsTap(engine::Vec3 start, engine::Vec3 now);
    // Developer mode's tap on a portal or river tile: the pointer went up over this very object
    // and the editor's free movement did not carry it away in this press.
    static bool TappedInEditor(const engine::Component& object, bool editor);
};

}  // namespace game
