#pragma once

#include <vector>

#include "engine/core/RecyclingAllocator.hpp"
#include "game/utils/Vector2D.hpp"

namespace game {

/// A convex polygon of 3 to 5 vertices of a catalogue body, counter-clockwise as seen on screen (y down).
struct PolygonShape final {
    /// The vertices in order, relative to the body's origin.
    /// Things made at every spawn copy their catalogue shapes: the list's memory is recycled.
    std::vector<Vector2D, eng::RecyclingAllocator<Vector2D>> vertices;

    /// Exact comparison.
    bool operator==(const PolygonShape&) const = default;
};

}  // namespace game
