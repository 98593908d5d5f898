/*
 * Draws hard-edged shapes into a row-major buffer of four bytes per pixel: red, green, blue,
 * alpha. Shape methods clip their scan to the canvas, test each pixel's centre against the shape
 * and hand covered pixels to blend, which composites and stores through set. The whole-picture
 * methods, outline, mirrorX, scaled and paste, replace pixels through set instead. Since at and
 * set do the bounds checks, callers may pass coordinates outside the canvas.
 */
#include "tools/assetgen/Canvas.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {

// The cast comes first so that the whole product is computed in size_t, not int. Zero bytes make a
// new canvas fully transparent.
Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(std::size_t(w) * h * 4, 0) {}

Rgba Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
    const std::uint8_t* p = &px_[(std::size_t(y) * w_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Canvas::set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    std::uint8_t* p = &px_[(std::size_t(y) * w_ + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

void Canvas::blend(int x, int y, Rgba c) {
    if (c.a == 255) return set(x, y, c);
    if (c.a == 0) return;
    Rgba d = at(x, y);
    const double sa = c.a / 255.0, da = d.a / 255.0;
    // Colours are stored unmultiplied, so the weighted sum is divided by the resulting alpha. That
    // is never zero here, because c.a is at least 1. Red 255 at alpha 128 over opaque black gives
    // oa = 1 and red 128.
    const double oa = sa + da * (1 - sa);
    auto mix = [&](double s, double dd) {
        return std::uint8_t(std::lround((s * sa + dd * da * (1 - sa)) / oa));
    };
    set(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), std::uint8_t(std::lround(oa * 255))});
}

void Canvas::fill(Rgba c) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) set(x, y, c);
}

void Canvas::rect(double x, double y, double w, double h, Rgba c) {
    // Floor and ceil give a range that may be too wide, and the centre test decides. With x = 1.5
    // and w = 2, columns 1 to 3 are tried; centres 1.5 and 2.5 are in, 3.5 is not, so adjoining
    // rectangles never share a pixel.
    for (int py = std::max(0, int(std::floor(y))); py < std::min(h_, int(std::ceil(y + h))); ++py)
        for (int px = std::max(0, int(std::floor(x))); px < std::min(w_, int(std::ceil(x + w))); ++px)
            if (px + 0.5 >= x && px + 0.5 < x + w && py + 0.5 >= y && py + 0.5 < y + h) blend(px, py, c);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    for (int py = std::max(0, int(cy - ry - 1)); py < std::min(h_, int(cy + ry + 2)); ++py)
        for (int px = std::max(0, int(cx - rx - 1)); px < std::min(w_, int(cx + rx + 2)); ++px) {
            const double dx = (px + 0.5 - cx) / rx, dy = (py + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) blend(px, py, c);
        }
}

void Canvas::ring(double cx, double cy, double rx, double ry, double thick, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    const double ix = std::max(0.0, rx - thick), iy = std::max(0.0, ry - thick);
    for (int py = std::max(0, int(cy - ry - 1)); py < std::min(h_, int(cy + ry + 2)); ++py)
        for (int px = std::max(0, int(cx - rx - 1)); px < std::min(w_, int(cx + rx + 2)); ++px) {
            const double ox = px + 0.5 - cx, oy = py + 0.5 - cy;
            const bool inOuter = (ox / rx) * (ox / rx) + (oy / ry) * (oy / ry) <= 1.0;
            // When the thickness reaches either radius there is no hole, and the ring becomes a
            // filled ellipse.
            const bool inInner = ix > 0 && iy > 0 && (ox / ix) * (ox / ix) + (oy / iy) * (oy / iy) < 1.0;
            if (inOuter && !inInner) blend(px, py, c);
        }
}

void Canvas::polygon(const std::vector<std::pair<double, double>>& pts, Rgba c) {
    if (pts.size() < 3) return;
    for (int py = 0; py < h_; ++py) {
        const double y = py + 0.5;
        std::vector<double> xs;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            auto [x0, y0] = pts[i];
            auto [x1, y1] = pts[(i + 1) % pts.size()];
            // The half-open test counts a vertex lying exactly on the scanline once per crossing,
            // which keeps the crossings paired. It also skips horizontal edges, so y1 - y0 below
            // is never zero.
            if ((y0 <= y && y1 > y) || (y1 <= y && y0 > y))
                xs.push_back(x0 + (y - y0) / (y1 - y0) * (x1 - x0));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int px = std::max(0, int(std::floor(xs[i]))); px < std::min(w_, int(std::ceil(xs[i + 1])));
                 ++px)
                if (px + 0.5 >= xs[i] && px + 0.5 < xs[i + 1]) blend(px, py, c);
    }
}

void Canvas::line(double x0, double y0, double x1, double y1, double thick, Rgba c) {
    const double len = std::hypot(x1 - x0, y1 - y0);
    // Without a direction there is no normal to divide out, so a line of no length becomes a dot
    // of the line's thickness.
    if (len < 1e-6) return ellipse(x0, y0, thick / 2, thick / 2, c);
    const double nx = -(y1 - y0) / len * thick / 2, ny = (x1 - x0) / len * thick / 2;
    polygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, c);
}

void Canvas::softEllipse(double cx, double cy, double rx, double ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    for (int py = std::max(0, int(cy - ry - 1)); py < std::min(h_, int(cy + ry + 2)); ++py)
        for (int px = std::max(0, int(cx - rx - 1)); px < std::min(w_, int(cx + rx + 2)); ++px) {
            const double dx = (px + 0.5 - cx) / rx, dy = (py + 0.5 - cy) / ry;
            const double d = std::sqrt(dx * dx + dy * dy);
            // The factor 1.6 keeps full alpha out to about d = 0.375, then fades linearly. At d =
            // 0.5 an alpha of 200 becomes 160.
            if (d < 1.0) blend(px, py, c.withAlpha(std::uint8_t(c.a * std::min(1.0, (1.0 - d) * 1.6))));
        }
}

void Canvas::outline(Rgba c) {
    // Solidity is recorded before anything is drawn; otherwise fresh outline pixels would count as
    // solid and the outline would spread across the canvas.
    std::vector<std::uint8_t> solid(std::size_t(w_) * h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) solid[std::size_t(y) * w_ + x] = at(x, y).a > 96;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (solid[std::size_t(y) * w_ + x]) continue;
            bool near = false;
            for (int d = 0; d < 4 && !near; ++d) {
                // Only the four direct neighbours count, so the outline does not fill diagonal
                // corners.
                const int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
                near = nx >= 0 && ny >= 0 && nx < w_ && ny < h_ && solid[std::size_t(ny) * w_ + nx];
            }
            if (near) set(x, y, c);
        }
}

void Canvas::mirrorX() {
    // Swapping stops at half the width, since going further would swap the pairs back. The middle
    // column of an odd width stays.
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_ / 2; ++x) {
            Rgba a = at(x, y), b = at(w_ - 1 - x, y);
            set(x, y, b);
            set(w_ - 1 - x, y, a);
        }
}

Canvas Canvas::scaled(int factor) const {
    Canvas out(w_ * factor, h_ * factor);
    for (int y = 0; y < out.h_; ++y)
        for (int x = 0; x < out.w_; ++x) out.set(x, y, at(x / factor, y / factor));
    return out;
}

// Transparent source pixels overwrite too; whatever falls outside this canvas is dropped by set.
void Canvas::paste(const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src.h_; ++sy)
        for (int sx = 0; sx < src.w_; ++sx) set(x + sx, y + sy, src.at(sx, sy));
}

}  // namespace assetgen
