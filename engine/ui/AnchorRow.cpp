/*
 * Swaps children in and out of three slots, then on each layout pass derives the row height from
 * them before centring each one vertically in it.
 */
#include "engine/ui/AnchorRow.hpp"

#include <algorithm>

namespace eng {

// A maximum below the minimum is raised to it, since std::clamp needs ordered limits.
AnchorRow::AnchorRow(double width, double minHeight, double maxHeight, double margin)
    : minH_(minHeight),
      maxH_(std::max(minHeight, maxHeight)),
      margin_(margin),
      box_{0, 0, width, minHeight} {}

void AnchorRow::replace(std::shared_ptr<DisplayObject>& slot, std::shared_ptr<DisplayObject> child) {
    // A child since moved to another parent is left there.
    if (slot && slot->parent() == this) removeChild(*slot);
    slot = std::move(child);
    if (slot) addChild(slot);
}

void AnchorRow::setLeftChild(std::shared_ptr<DisplayObject> child) {
    replace(left_, std::move(child));
}
void AnchorRow::setMiddleChild(std::shared_ptr<DisplayObject> child) {
    replace(middle_, std::move(child));
}
void AnchorRow::setRightChild(std::shared_ptr<DisplayObject> child) {
    replace(right_, std::move(child));
}

void AnchorRow::layout() {
    double tallest = 0;
    for (const auto* c : {&left_, &middle_, &right_})
        if (*c) tallest = std::max(tallest, (*c)->height());
    // With limits 10 and 25, a child 40 high gives a row of 25 and sits at y -7.5, overhanging
    // both edges equally.
    box_.height = std::clamp(tallest, minH_, maxH_);
    const double w = box_.width, h = box_.height;
    auto place = [&](DisplayObject* c, auto xOf) {
        if (!c) return;
        const Rect b = c->bounds();
        placeChild(*c, xOf(b.width), (h - b.height) / 2);
    };
    place(left_.get(), [&](double) { return margin_; });
    place(middle_.get(), [&](double cw) { return (w - cw) / 2; });
    place(right_.get(), [&](double cw) { return w - margin_ - cw; });
}

}  // namespace eng
