/*
 * Judges small glyph shapes by their lit pixels and the box around them. FontBuilder uses isDot to
 * test a face's period, dotFor to draw a replacement, and readsAs to compare baseline marks with
 * the other characters. Nothing is kept between calls.
 */
#include "tools/assetgen/GlyphMarks.hpp"

#include <algorithm>

namespace assetgen {

namespace {

struct Extent {
    int x0, y0, w, h;
};

// Callers must rule out an empty set first, as the starting values would give a negative size.
Extent extentOf(const GlyphMarks::Cell& lit) {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    for (const auto& [x, y] : lit)
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

bool GlyphMarks::isDot(const Cell& lit, int base) {
    if (lit.empty()) return false;
    const Extent e = extentOf(lit);
    // A pixel count equal to the box's area means the block has no gaps.
    return e.w <= 2 && e.h <= 2 && static_cast<int>(lit.size()) == e.w * e.h && e.y0 + e.h == base;
}

GlyphMarks::Cell GlyphMarks::dotFor(const Cell& lit, int base) {
    const int x0 = lit.empty() ? 1 : extentOf(lit).x0;
    return {{x0, base - 2}, {x0 + 1, base - 2}, {x0, base - 1}, {x0 + 1, base - 1}};
}

bool GlyphMarks::readsAs(const Cell& mark, const Cell& glyph) {
    if (mark.empty() || glyph.empty()) return false;
    const Extent m = extentOf(mark), g = extentOf(glyph);
    if (static_cast<int>(mark.size()) == m.w * m.h) return false;
    if (m.w > g.w || m.h > g.h || (m.w == g.w && m.h == g.h)) return false;
    if (std::max(m.y0, g.y0) > std::min(m.y0 + m.h, g.y0 + g.h) - 1) return false;
    const auto sample = [](int i, int small, int large) {
        // Corners map to corners: shrinking 5 columns to 3 samples columns 0, 2 and 4.
        return small > 1 ? i * (large - 1) / (small - 1) : 0;
    };
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            const bool inMark = mark.count({m.x0 + x, m.y0 + y}) > 0;
            const bool inGlyph = glyph.count({g.x0 + sample(x, m.w, g.w), g.y0 + sample(y, m.h, g.h)}) > 0;
            if (inMark != inGlyph) return false;
        }
    return true;
}

}  // namespace assetgen
