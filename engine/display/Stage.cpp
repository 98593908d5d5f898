/*
 * Lets the root itself answer points inside its size, right and bottom edges excluded, after its
 * children.
 */
#include "engine/display/Stage.hpp"

namespace eng {

DisplayObject* Stage::hitTest(Point local) {
    if (DisplayObject* hit = Sprite::hitTest(local)) return hit;
    const bool inside = local.x >= 0 && local.y >= 0 && local.x < size_.width && local.y < size_.height;
    return inside && visible() && touchable() ? this : nullptr;
}

}  // namespace eng
