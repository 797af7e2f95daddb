#pragma once

#include "engine/core/errors.hpp"

namespace engine {

// Easing curves over t in [0, 1], each going from 0 at t = 0 to 1 at t = 1.

constexpr float Linear(float t) {
    return t;
}

// Fast start, gentle stop.
constexpr float EaseOutQuad(float t) {
    return t * (2.0f - t);
}

// Gentle start and stop, fastest in the middle.
constexpr float EaseInOutQuad(float t) {
    if (t < 0.5f) {
        return 2.0f * t * t;
    }
    const float u = 2.0f - 2.0f * t;
    return 1.0f - 0.5f * u * u;
}

enum class Ease { Linear, OutQuad, InOutQuad };

// The curve's value at t clamped to [0, 1] (a NaN counts as 0), so overshooting timers settle.
constexpr float Evaluate(Ease ease, float t) {
    t = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
    switch (ease) {
        case Ease::Linear:
            return Linear(t);
        case Ease::OutQuad:
            return EaseOutQuad(t);
        case Ease::InOutQuad:
            return EaseInOutQuad(t);
    }
    throw ArgumentOutOfRange("ease");
}

}  // namespace engine
