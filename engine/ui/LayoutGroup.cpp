#include "engine/ui/LayoutGroup.hpp"

#include "engine/ui/BoxBounds.hpp"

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
    return boxBounds(*this, *own, target);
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
