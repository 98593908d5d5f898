/*
 * Maps the four corners of a box into the target's space and returns the upright rectangle around
 * them.
 */
#include "engine/ui/BoxBounds.hpp"

#include <algorithm>

namespace eng {

Rect boxBounds(const DisplayObject& object, const Rect& box, const DisplayObject* target) {
    const Matrix m = object.transformationMatrixTo(target);
    const Point c[4] = {m.apply({box.x, box.y}), m.apply({box.right(), box.y}),
                        m.apply({box.right(), box.bottom()}), m.apply({box.x, box.bottom()})};
    // Under a quarter turn a 10 x 20 box comes back as 20 x 10.
    double l = c[0].x, t = c[0].y, r = c[0].x, b = c[0].y;
    for (const Point& p : c)
        l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    return {l, t, r - l, b - t};
}

}  // namespace eng
