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

DisplayObject::Extent LayoutGroup::drawnExtent() const {
    // A group laid out anew may put its children elsewhere (a layout that changes nothing changes no extent).
    if (!drawing_) const_cast<LayoutGroup*>(this)->validate();
    return Sprite::drawnExtent();
}

void LayoutGroup::render(Renderer& renderer, const RenderState& parentState) {
    validate();
    drawing_ = true;
    try {
        Sprite::render(renderer, parentState);
    } catch (...) {
        drawing_ = false;
        throw;
    }
    drawing_ = false;
}

void LayoutGroup::placeChild(DisplayObject& child, double x, double y) {
    const Rect b = child.bounds();
    child.setPosition(child.x() + (x - b.x), child.y() + (y - b.y));
}

}  // namespace eng
