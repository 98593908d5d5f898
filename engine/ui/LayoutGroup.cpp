#include "engine/ui/LayoutGroup.hpp"

namespace eng {

void LayoutGroup::validate() {
    if (inLayout_) return;  // a layout reading the group's own size
    inLayout_ = true;
    try {
        if (!initialized_) {
            initialized_ = true;
            initialize();
        }
        layout();
    } catch (...) {
        inLayout_ = false;
        throw;
    }
    inLayout_ = false;
}

Rect LayoutGroup::bounds(const DisplayObject* target) const {
    // Reading a size lays out first; the layout changes only the children, not what the caller holds.
    const_cast<LayoutGroup*>(this)->validate();
    const Rect* own = box();
    if (!own) return Sprite::bounds(target);
    const Matrix m = transformationMatrixTo(target);
    const Point c[4] = {m.apply({own->x, own->y}), m.apply({own->right(), own->y}),
                        m.apply({own->right(), own->bottom()}), m.apply({own->x, own->bottom()})};
    double l = c[0].x, t = c[0].y, r = c[0].x, b = c[0].y;
    for (const Point& p : c) l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    return {l, t, r - l, b - t};
}

void LayoutGroup::render(Renderer& renderer, const RenderState& parentState) {
    validate();
    Sprite::render(renderer, parentState);
}

void LayoutGroup::placeChild(DisplayObject& child, double x, double y) {
    const Rect b = child.bounds();
    child.setPosition(child.x() + (x - b.x), child.y() + (y - b.y));
}

}  // namespace eng
