#pragma once

#include "game/utils/Vector2D.hpp"

namespace game {

/// A circle of a catalogue body.
struct CircleShape final {
    /// Centre, relative to the body's origin.
    Vector2D centre;
    /// Radius in pixels.
    double radius = 0;

    /// Exact comparison.
    bool operator==(const CircleShape&) const = default;
};

}  // namespace game
