#pragma once

namespace eng {

/// A point or offset in the physics space, in pixels (x to the right, y downwards).
struct PhysicsVec {
    float x = 0;
    float y = 0;
};

}  // namespace eng
