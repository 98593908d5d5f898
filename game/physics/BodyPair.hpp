#pragma once

#include "game/physics/ShapeBody.hpp"
#include "game/utils/Vector2D.hpp"

namespace game {

/// A catalogue entry: the body with the anchor as origin, and the anchor in image pixels.
struct BodyPair final {
    /// The stored body, shapes moved by minus the anchor.
    ShapeBody body;
    /// The image pixel at the object's position.
    Vector2D anchor;
};

}  // namespace game
