/*
 * Finds the tallest child first, then moves a cursor rightwards to place each one.
 */
#include "engine/ui/HorizontalGroup.hpp"

#include <algorithm>

namespace eng {

void HorizontalGroup::layout() {
    double tallest = 0;
    for (std::size_t i = 0; i < numChildren(); ++i) tallest = std::max(tallest, getChildAt(i)->height());
    double x = 0;
    for (std::size_t i = 0; i < numChildren(); ++i) {
        DisplayObject& c = *getChildAt(i);
        const Rect b = c.bounds();
        placeChild(c, x, (tallest - b.height) / 2);
        // Widths 30 and 20 with gap 2 start at 0 and 32.
        x += b.width + gap_;
    }
}

}  // namespace eng
