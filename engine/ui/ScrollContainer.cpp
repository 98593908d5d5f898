/*
 * Stacks its items in an inner sprite and scrolls by moving that sprite up behind a fixed
 * viewport. layoutItems is the common step: adding, removing, measuring, scrolling and drawing run
 * it, so heights and the scroll limit are current when used. Drawing narrows the renderer's clip
 * to the viewport and restores it afterwards, with a stack shared by nested containers. Dragging
 * turns a touch's movement since its start into a scroll position.
 */
#include "engine/ui/ScrollContainer.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/display/Renderer.hpp"
#include "engine/ui/BoxBounds.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/TouchEvent.hpp"

namespace eng {

namespace {

// The clip rectangles of the containers being drawn, innermost last (device px).
std::vector<Rect>& clipStack() {
    static std::vector<Rect> stack;
    return stack;
}

Rect intersect(const Rect& a, const Rect& b) {
    const double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const double r = std::min(a.right(), b.right()), bt = std::min(a.bottom(), b.bottom());
    // Rectangles that do not meet give a zero size rather than a negative one.
    return {l, t, std::max(0.0, r - l), std::max(0.0, bt - t)};
}

}  // namespace

ScrollContainer::ScrollContainer(double width, double viewportHeight, double gap)
    : content_(std::make_shared<Sprite>()), w_(width), h_(viewportHeight), gap_(gap) {
    addChild(content_);
}

void ScrollContainer::addItem(std::shared_ptr<DisplayObject> item) {
    content_->addChild(std::move(item));
    layoutItems();
}

void ScrollContainer::removeItem(DisplayObject& item) {
    content_->removeChild(item);
    layoutItems();
}

std::size_t ScrollContainer::numItems() const {
    return content_->numChildren();
}

const std::shared_ptr<DisplayObject>& ScrollContainer::itemAt(std::size_t index) const {
    return content_->getChildAt(index);
}

void ScrollContainer::setViewportSize(double width, double height) {
    if (width != w_ || height != h_) w_ = width, h_ = height, extentChanged();
    // A taller viewport lowers the scroll limit, so the position is clamped again.
    setScrollY(scroll_);
}

void ScrollContainer::layoutItems() {
    double y = 0;
    for (std::size_t i = 0; i < content_->numChildren(); ++i) {
        DisplayObject& item = *content_->getChildAt(i);
        if (auto* g = dynamic_cast<LayoutGroup*>(&item)) g->validate();
        const Rect b = item.bounds();
        // Moves by the difference, so a pivot or offset in the bounds is allowed for; x is left
        // alone.
        item.setY(item.y() + (y - b.y));
        y += b.height + gap_;
    }
    // Items 20 and 30 high with gap 2 leave y at 54; without the last gap the content is 52, and a
    // 40 high viewport can scroll 12.
    contentH_ = content_->numChildren() ? y - gap_ : 0;
    scroll_ = std::clamp(scroll_, 0.0, std::max(0.0, contentH_ - h_));
    content_->setY(-scroll_);
}

double ScrollContainer::contentHeight() {
    layoutItems();
    return contentH_;
}

double ScrollContainer::maxScroll() {
    return std::max(0.0, contentHeight() - h_);
}

void ScrollContainer::setScrollY(double y) {
    // maxScroll lays the items out again at the old position, so content_ is moved only after it.
    scroll_ = std::clamp(y, 0.0, maxScroll());
    content_->setY(-scroll_);
}

Rect ScrollContainer::bounds(const DisplayObject* target) const {
    return boxBounds(*this, {0, 0, w_, h_}, target);
}

DisplayObject* ScrollContainer::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (!Rect{0, 0, w_, h_}.contains(local.x, local.y)) return nullptr;  // clipped away
    if (DisplayObject* hit = Sprite::hitTest(local)) return hit;
    // Gaps between items still answer, so a drag can start there.
    return this;
}

void ScrollContainer::render(Renderer& renderer, const RenderState& parentState) {
    layoutItems();
    const RenderState s = childState(parentState);
    if (s.alpha <= 0) return;
    // The viewport in device px; the tree is drawn inside the stage's viewport.
    const Rect view = renderer.viewport();
    const double k = renderer.stageScale();
    const Point c[4] = {s.matrix.apply({0, 0}), s.matrix.apply({w_, 0}), s.matrix.apply({w_, h_}),
                        s.matrix.apply({0, h_})};
    double l = c[0].x, t = c[0].y, r = c[0].x, b = c[0].y;
    for (const Point& p : c)
        l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    auto& stack = clipStack();
    // A nested container is clipped by the one around it, and this is also the clip restored
    // afterwards.
    const Rect outer = stack.empty() ? view : stack.back();
    const Rect clip = intersect(outer, {view.x + l * k, view.y + t * k, (r - l) * k, (b - t) * k});
    // Returning before the push keeps the stack balanced.
    if (clip.empty()) return;
    stack.push_back(clip);
    renderer.setClip(clip);
    try {
        Sprite::render(renderer, parentState);
    } catch (...) {
        // The stack outlives this call, so a throw must not leave an entry behind for later draws.
        stack.pop_back();
        renderer.setClip(outer);
        throw;
    }
    stack.pop_back();
    renderer.setClip(outer);
}

void ScrollContainer::handleTouch(TouchEvent& event) {
    const Point p = event.positionIn(*this);
    switch (event.phase()) {
        case TouchPhase::Began:
            dragging_ = true;
            grabY_ = p.y;
            grabScroll_ = scroll_;
            event.stop();
            return;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!dragging_) return;
            // Measured from the grab: grabbed at y 50 with scroll 10, a touch now at y 30 gives
            // scroll 30.
            setScrollY(grabScroll_ - (p.y - grabY_));
            event.stop();
            return;
        case TouchPhase::Ended:
            if (!dragging_) return;
            dragging_ = false;
            setScrollY(grabScroll_ - (p.y - grabY_));
            event.stop();
            return;
        case TouchPhase::Hover:
            return;
    }
}

}  // namespace eng
