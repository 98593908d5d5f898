#pragma once

#include <variant>
#include <vector>

#include "game/physics/CircleShape.hpp"
#include "game/physics/PolygonShape.hpp"
#include "game/utils/Vector2D.hpp"

namespace game {

/// One shape of a body: a circle or a convex polygon.
using BodyShape = std::variant<CircleShape, PolygonShape>;

/// A body as the shape catalogue holds it: plain shapes about an origin, which is the anchor. Every shape
/// takes the default material, filter and fluid settings and the body the catch-all callback type, so none
/// of them is stored; the physics module makes its own body from these shapes.
struct ShapeBody final {
    /// Position of the origin (0, 0 in the catalogue).
    Vector2D position;
    /// The shapes, in the order defined.
    std::vector<BodyShape> shapes;

    /// Exact comparison.
    bool operator==(const ShapeBody&) const = default;
};

}  // namespace game
