/*
 * Draws a box as up to five plain fills: the interior and four border strips. The static drawBox
 * does the geometry and holds no state, so other nodes can use it for their own boxes, while
 * drawSelf feeds it this node's stored colours and sizes.
 */
#include "engine/device/OverlayRect.hpp"

#include <algorithm>

#include "engine/display/Renderer.hpp"

namespace eng {

OverlayRect::OverlayRect(double width, double height, std::uint32_t rgb, double fillAlpha)
    : width_(width), height_(height), color_(rgb & 0xFFFFFF), fillAlpha_(std::clamp(fillAlpha, 0.0, 1.0)) {}

void OverlayRect::setFillAlpha(double a) {
    fillAlpha_ = std::clamp(a, 0.0, 1.0);
}

void OverlayRect::setBorder(std::uint32_t rgb, double width) {
    borderColor_ = rgb & 0xFFFFFF;
    borderWidth_ = std::max(0.0, width);
}

void OverlayRect::drawBox(Renderer& renderer, const Rect& box, std::uint32_t rgb, double fillAlpha,
                          std::uint32_t borderRgb, double borderWidth, double alpha) {
    if (box.width <= 0 || box.height <= 0) return;
    if (borderWidth <= 0) {
        if (fillAlpha > 0) renderer.fillRect(box, rgb, alpha * fillAlpha);
        return;
    }
    // A box 100 wide at x 0 with a border of 4 gives an outer span from -2 to 102 and an inner one
    // from 2 to 98.
    const double h = borderWidth / 2;
    const Rect outer{box.x - h, box.y - h, box.width + borderWidth, box.height + borderWidth};
    const Rect inner{box.x + h, box.y + h, box.width - borderWidth, box.height - borderWidth};
    // A border as thick as the box leaves no interior, and separate strips would overlap, so one
    // fill covers everything.
    if (inner.empty()) {
        renderer.fillRect(outer, borderRgb, alpha);
        return;
    }
    if (fillAlpha > 0) renderer.fillRect(inner, rgb, alpha * fillAlpha);
    // The top and bottom strips include the corners; the side strips span only the inner height,
    // so no corner is blended twice.
    renderer.fillRect({outer.x, outer.y, outer.width, borderWidth}, borderRgb, alpha);
    renderer.fillRect({outer.x, inner.bottom(), outer.width, borderWidth}, borderRgb, alpha);
    renderer.fillRect({outer.x, inner.y, borderWidth, inner.height}, borderRgb, alpha);
    renderer.fillRect({inner.right(), inner.y, borderWidth, inner.height}, borderRgb, alpha);
}

void OverlayRect::drawSelf(Renderer& renderer, double gx, double gy, double alpha) {
    drawBox(renderer, {gx, gy, width_, height_}, color_, fillAlpha_, borderColor_, borderWidth_, alpha);
}

}  // namespace eng
