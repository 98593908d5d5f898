/*
 * Paints the scenery in code: background strips, props for the screen's side, and the volcano's
 * tiles and moles. SceneryPainter::paint looks the entry's art option up in kStyles and calls the
 * function found there with the canvas, the entry and the frame index. Each style works from back
 * to front, so the order of its draw calls decides what covers what. Variation comes from h01, a
 * pure hash, and no style keeps state between calls, so frames can be painted in any order. Many
 * coordinates are fixed numbers that suit one canvas size, while others follow the entry's w and
 * h.
 */
#include "tools/assetgen/SceneryPainter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

namespace {

using Pts = std::vector<std::pair<double, double>>;
constexpr double kPi = 3.14159265358979323846;

// A repeatable value in [0, 1) for a position and a seed: the art is the same at every build.
double h01(int x, int y, int seed) {
    // Unsigned arithmetic is needed here: the products overflow, which wraps for uint32_t but
    // would be undefined for int. Negative coordinates also convert in a defined way.
    std::uint32_t h =
        std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Only 24 bits are kept and divided by 2^24, so the result stays below 1. That lets callers
    // write int(h01(...) * W) and get at most W - 1.
    return ((h ^ (h >> 16)) & 0xFFFFFF) / double(0x1000000);
}

Rgba hex(std::uint32_t rgb, std::uint8_t a = 255) {
    return Rgba::hex(rgb, a);
}

// Every pixel of the rectangle a little lighter or darker: stone, grass and sand are never flat.
void speckle(Canvas& c, int x0, int y0, int w, int h, Rgba base, double spread, int seed) {
    // The shade factor runs from 1 - spread / 2 to 1 + spread / 2, so a spread of 0.25 gives 0.875
    // to 1.125. The hash takes canvas coordinates, not offsets in the rectangle, so equal patches
    // at different places still get different grain.
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) c.set(x, y, base.shade(1 - spread / 2 + spread * h01(x, y, seed)));
}

void roundRect(Canvas& c, double x, double y, double w, double h, double r, Rgba col) {
    // The radius may not exceed half the shorter side, or the rectangles below would get negative
    // sizes. A band of 82 by 10 with r 6 is cut to r 5 and becomes a pill with round ends.
    r = std::min({r, w / 2, h / 2});
    // Two crossing rectangles leave out the four corners, which the ellipses then fill.
    c.rect(x + r, y, w - 2 * r, h, col);
    c.rect(x, y + r, w, h - 2 * r, col);
    for (double cx : {x + r, x + w - r})
        for (double cy : {y + r, y + h - r}) c.ellipse(cx, cy, r, r, col);
}

// A crack: a jagged dark line from a point in a direction.
void crack(Canvas& c, double x, double y, double angle, int steps, Rgba col, int seed) {
    for (int k = 0; k < steps; ++k) {
        // The turn is at most 0.7 radians either way and is taken from the original angle, not
        // from the last step, so the crack zigzags but keeps its heading. Steps are 3 to 7 px
        // long, so five of them make a path of 15 to 35 px.
        const double a = angle + (h01(k, seed, 3) - 0.5) * 1.4;
        const double len = 3 + 4 * h01(seed, k, 4);
        const double nx = x + std::cos(a) * len, ny = y + std::sin(a) * len;
        c.line(x, y, nx, ny, 1, col);
        x = nx, y = ny;
    }
}

// A band of diagonal black and yellow stripes.
void hazard(Canvas& c, double x, double y, double w, double h) {
    // Counting rows up from the bottom keeps the sum positive, so the modulo never sees a negative
    // number. Each stripe is 4 px wide: in the bottom row of a band, where the row term is 1, px
    // 10 gives 11 / 4 = 2 and is yellow, while px 11 gives 12 / 4 = 3 and is dark.
    for (int py = int(y); py < int(y + h); ++py)
        for (int px = int(x); px < int(x + w); ++px)
            c.set(px, py, hex(((px + int(y + h) - py) / 4) % 2 ? 0x202020 : 0xE8C020));
}

// ---- background strips -------------------------------------------------------------------------------

// A round stone column seen from above, standing or broken off.
void column(Canvas& c, double cx, double cy, double r, bool broken, int seed) {
    // The shadow goes first and is shifted right and down, so the stone drawn later hides all but
    // its far side.
    c.ellipse(cx + 3, cy + 4, r, r * 0.9, hex(0x000000, 70));
    if (broken) {
        Pts stump;
        for (int k = 0; k < 12; ++k) {
            const double a = k * 2 * kPi / 12;
            // Twelve corners, 30 degrees apart, lie at 0.75 to 1.05 of r, which gives the break
            // its ragged outline.
            const double rr = r * (0.75 + 0.3 * h01(k, seed, 9));
            stump.emplace_back(cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        }
        c.polygon(stump, hex(0x8A7A58));
        c.ellipse(cx, cy, r * 0.55, r * 0.55, hex(0xB8A478));
        crack(c, cx, cy, h01(seed, 2, 1) * 6, 3, hex(0x5A4A30), seed);
        // Chips fall up to 1.5 r from the centre along each axis, 16.5 px for the usual radius of
        // 11, so some lie outside the stump.
        for (int k = 0; k < 4; ++k)
            c.rect(cx + (h01(k, seed, 5) - 0.5) * r * 3, cy + (h01(seed, k, 6) - 0.5) * r * 3, 3, 2,
                   hex(0x9A8A66));
        return;
    }
    c.ellipse(cx, cy, r + 2, r + 2, hex(0x8C7A56));  // the base
    c.ellipse(cx, cy, r, r, hex(0xD8C8A0));
    c.ring(cx, cy, r, r, 1, hex(0x9A8862));
    c.ellipse(cx - r * 0.3, cy - r * 0.3, r * 0.45, r * 0.45, hex(0xEEE2C0));
}

void temple(Canvas& c, const Entry& e, int index) {
    const std::string look = e.str("look", "ruins");
    // The length of the look's name goes into the seed, so "ruins" gives 512 and "destroyed" 916
    // at index 0. Two looks with names of equal length would share their pattern.
    const int seed = 7 + index * 31 + int(look.size()) * 101;
    const int W = e.w, H = e.h;
    const Rgba mortar = hex(0x6E5E40);
    // The mortar is laid over the whole strip first and shows through the gaps: each slab is 18 px
    // in a 20 px cell, leaving a joint of 2 px between neighbours. Only whole cells are drawn, so
    // a remainder of W or H past a multiple of 20 stays bare mortar.
    c.fill(mortar);
    // Floor slabs, 20 px: the grid continues into any strip above or below.
    for (int ty = 0; ty < H / 20; ++ty)
        for (int tx = 0; tx < W / 20; ++tx) {
            const double v = h01(tx, ty, seed);
            Rgba stone = hex(look == "prologue" ? 0xD2C096 : 0xC4B084).shade(0.86 + 0.22 * v);
            speckle(c, tx * 20 + 1, ty * 20 + 1, 18, 18, stone, 0.08, seed + tx);
            c.rect(tx * 20 + 1, ty * 20 + 1, 18, 1, stone.shade(1.15));
        }
    // The x positions are fixed around a middle of 80, for a strip 160 px wide; only the height
    // follows the entry. The diamonds repeat every 20 px and the columns every 60, so with H 240
    // both rhythms run on into the next strip.
    if (look == "prologue") {
        // The devotees' hall: a red carpet down the middle between two rows of whole columns and torches.
        c.rect(56, 0, 48, H, hex(0xD8A838));
        c.rect(59, 0, 42, H, hex(0xA01C1C));
        for (int y = 10; y < H; y += 20) {
            c.polygon({{80, double(y - 6)}, {88, double(y)}, {80, double(y + 6)}, {72, double(y)}},
                      hex(0xD8A838));
            c.polygon({{80, double(y - 3)}, {84, double(y)}, {80, double(y + 3)}, {76, double(y)}},
                      hex(0x701010));
        }
        for (int y = 30; y < H; y += 60) {
            column(c, 24, y, 11, false, seed + y);
            column(c, 136, y, 11, false, seed + y + 1);
            for (double tx : {40.0, 120.0}) {
                c.softEllipse(tx, y + 30, 8, 8, hex(0xFFA030, 160));
                c.ellipse(tx, y + 30, 2.5, 2.5, hex(0xFFE080));
            }
        }
        return;
    }
    // Years of neglect: cracks, moss, slabs gone.
    const bool destroyed = look == "destroyed";
    const int holes = destroyed ? 14 : 4;
    for (int k = 0; k < holes; ++k) {
        // The second argument of h01 serves as a channel number: 1 and 2 pick the cell here, and
        // later loops use other numbers so that their places do not follow these. Two picks can
        // hit the same cell, so the count of holes is an upper limit.
        const int tx = int(h01(k, 1, seed) * W / 20), ty = int(h01(k, 2, seed) * H / 20);
        c.rect(tx * 20 + 1, ty * 20 + 1, 18, 18, hex(0x3A3024));
        c.rect(tx * 20 + 1, ty * 20 + 15, 18, 4, hex(0x2A2018));
    }
    for (int k = 0; k < (destroyed ? 18 : 8); ++k)
        crack(c, h01(k, 3, seed) * W, h01(k, 4, seed) * H, h01(k, 5, seed) * 2 * kPi, 5, hex(0x4A3C28),
              seed + k);
    for (int k = 0; k < (destroyed ? 3 : 7); ++k)
        c.softEllipse(h01(k, 6, seed) * W, h01(k, 7, seed) * H, 10 + 8 * h01(k, 8, seed), 7,
                      hex(0x5A8A3A, 170));
    for (int y = 30; y < H; y += 60) {
        // In a destroyed temple each column is broken; otherwise each falls on its own with a
        // chance of about two in five.
        column(c, 24, y, 11, destroyed || h01(y, 1, seed) < 0.4, seed + y);
        column(c, 136, y, 11, destroyed || h01(y, 2, seed) < 0.4, seed + y + 3);
    }
    // Any look other than "prologue" and "destroyed" ends here, including a name this function
    // does not know.
    if (!destroyed) return;
    // The temple the machines blew apart: a crater, a fallen column, rubble and soot.
    const double cx = 84, cy = 130;
    c.softEllipse(cx, cy, 46, 38, hex(0x201810, 200));
    c.ellipse(cx, cy, 30, 24, hex(0x3A2E20));
    c.ellipse(cx + 2, cy + 3, 22, 17, hex(0x241C14));
    // Ten steps of 0.63 radians go almost exactly once round. Each crack starts just inside the
    // crater's 30 by 24 rim and uses the same angle as its heading, so it runs outward.
    for (int k = 0; k < 10; ++k)
        crack(c, cx + std::cos(k * 0.63) * 28, cy + std::sin(k * 0.63) * 22, k * 0.63, 6, hex(0x3A2C1C),
              seed + 40 + k);
    // A column lying across the floor, in drums.
    const double ax = 30, ay = 40, bx = 118, by = 78;
    // The normal of the column's axis, scaled to half its thickness. The axis is (88, 38) and 95.9
    // long, so (ox, oy) is about (-3.6, 8.3), and adding and subtracting it gives a shaft 18 px
    // across.
    const double nx = -(by - ay), ny = bx - ax, nl = std::hypot(nx, ny);
    const double ox = nx / nl * 9, oy = ny / nl * 9;
    c.polygon({{ax + ox + 3, ay + oy + 4},
               {bx + ox + 3, by + oy + 4},
               {bx - ox + 3, by - oy + 4},
               {ax - ox + 3, ay - oy + 4}},
              hex(0x000000, 70));
    c.polygon({{ax + ox, ay + oy}, {bx + ox, by + oy}, {bx - ox, by - oy}, {ax - ox, ay - oy}},
              hex(0xCDBB90));
    c.line(ax + ox * 0.5, ay + oy * 0.5, bx + ox * 0.5, by + oy * 0.5, 2, hex(0xE6D8B4));
    // Four joints at fifths of the length divide the shaft into five drums.
    for (int k = 1; k < 5; ++k) {
        const double px = ax + (bx - ax) * k / 5, py = ay + (by - ay) * k / 5;
        c.line(px + ox, py + oy, px - ox, py - oy, 1, hex(0x8A7850));
    }
    // Soot and rubble.
    for (int k = 0; k < 6; ++k)
        c.softEllipse(h01(k, 13, seed) * W, h01(k, 14, seed) * H, 14, 10, hex(0x201810, 120));
    for (int k = 0; k < 34; ++k) {
        const double rx = h01(k, 9, seed) * W, ry = h01(k, 10, seed) * (H - 12) + 6;
        const double s = 3 + 5 * h01(k, 11, seed);
        c.ellipse(rx + 2, ry + 2, s, s * 0.7, hex(0x000000, 60));
        c.polygon(
            {{rx, ry - s}, {rx + s, ry - s * 0.3}, {rx + s * 0.6, ry + s}, {rx - s * 0.7, ry + s * 0.6}},
            hex(0xA8966C).shade(0.7 + 0.5 * h01(k, 12, seed)));
    }
}

// A path that meets the middle of the strip's top and bottom edges, wherever it wanders between.
double pathX(double y, int index) {
    // The sine runs k whole waves over 240 px, so x is 80 at y 0 and again at y 240, which lets
    // strips follow one another in any order. This holds only for strips 240 px high. Odd indexes
    // take two waves and a mirrored swing: index 1 at y 30 gives 80 - 17 = 63.
    const int k = 1 + index % 2;
    const double amp = (index % 2 ? -1 : 1) * (12 + 5 * (index % 3));
    return 80 + amp * std::sin(2 * kPi * k * y / 240);
}

// Ground, path, flowers and trees are laid in that order. The later steps ask pathX for the same
// curve that the path was drawn from, so a change to the curve moves the clearings with it.
void forest(Canvas& c, const Entry& e, int index) {
    const int seed = 13 + index * 57;
    const int W = e.w, H = e.h;
    speckle(c, 0, 0, W, H, hex(0x3E7A2E), 0.25, seed);
    for (int k = 0; k < 260; ++k) {
        const int x = int(h01(k, 1, seed) * W), y = int(h01(k, 2, seed) * H);
        c.rect(x, y, 1, 2, hex(h01(k, 3, seed) < 0.5 ? 0x2A5A20 : 0x5A9A40));
    }
    // The dirt path.
    for (int y = 0; y < H; ++y) {
        const double px = pathX(y, index);
        for (int x = int(px - 9); x <= int(px + 9); ++x) {
            // The path reaches 9 px to each side of its centre line, and the part beyond 7 px is
            // the darker border.
            const bool edge = std::abs(x - px) > 7;
            c.set(x, y, hex(edge ? 0x5E4A28 : 0x8E7046).shade(0.9 + 0.2 * h01(x, y, seed + 1)));
        }
    }
    for (int k = 0; k < 40; ++k) {
        const int y = int(h01(k, 4, seed) * H);
        c.rect(pathX(y, index) + (h01(k, 5, seed) - 0.5) * 12, y, 2, 1, hex(0xB09468));
    }
    // Flowers.
    const std::uint32_t petals[] = {0xF8E048, 0xF8F8F8, 0xF080B0, 0xB080F0};
    for (int k = 0; k < 50; ++k) {
        const int x = int(h01(k, 6, seed) * W), y = int(h01(k, 7, seed) * H);
        // A flower too near the path is dropped, not moved, so fewer than 50 may appear.
        if (std::abs(x - pathX(y, index)) < 12) continue;
        c.rect(x, y, 1, 1, hex(petals[k % 4]));
    }
    // Trees seen from above: a shadow, a dark rim, the canopy and its sunny side; none crosses an edge.
    const int trees = 9 + index % 3;
    // The bound counts attempts, 36 to 44 of them depending on the index, and not trees planted:
    // those too near the path are skipped below.
    for (int k = 0; k < trees * 4 && k < 60; ++k) {
        const double r = 13 + 8 * h01(k, 8, seed);
        const double x = h01(k, 9, seed) * W;
        // The canopy stays at least 2 px inside the top and bottom, so the next strip need not
        // carry its other half. Only y is limited; a tree may still be cut by the left or right
        // side.
        const double y = r + 2 + h01(k, 10, seed) * (H - 2 * r - 4);
        // The distance is measured at the tree's own row. At the closest allowed place the canopy
        // ends 6 px from the centre line and so hangs over the outer 3 px of the path.
        if (std::abs(x - pathX(y, index)) < r + 6) continue;
        c.ellipse(x + 4, y + 5, r, r * 0.9, hex(0x000000, 80));
        c.ellipse(x, y, r, r, hex(0x1A3E16));
        c.ellipse(x, y, r - 1.5, r - 1.5, hex(0x2C6424));
        // Six lumps, 60 degrees apart with up to one radian of jitter, break up the round canopy.
        for (int b = 0; b < 6; ++b) {
            const double a = b * kPi / 3 + h01(k, b, seed);
            c.ellipse(x + std::cos(a) * r * 0.5, y + std::sin(a) * r * 0.5, r * 0.45, r * 0.45,
                      hex(0x347A2C).shade(0.85 + 0.3 * h01(b, k, seed)));
        }
        c.ellipse(x - r * 0.3, y - r * 0.35, r * 0.4, r * 0.3, hex(0x5EA648));
        c.ellipse(x - r * 0.38, y - r * 0.45, r * 0.15, r * 0.12, hex(0x8ACC68));
    }
}

// Like pathX, the waterline returns to its middle, here 104, at y 0 and y 240, so strips of that
// height join. The swing grows with the index without a limit: 8 px for index 0, 11 mirrored for
// 1, 14 for 2, where y 60 gives 118.
double shoreX(double y, int index) {
    const int k = 1 + index % 2;
    return 104 + (index % 2 ? -1 : 1) * (8 + 3 * index) * std::sin(2 * kPi * k * y / 240);
}

void beach(Canvas& c, const Entry& e, int index) {
    const int seed = 19 + index * 43;
    const int W = e.w, H = e.h;
    for (int y = 0; y < H; ++y) {
        const double sx = shoreX(y, index);
        for (int x = 0; x < W; ++x) {
            // The signed distance from the waterline picks the band: below -8 is dry sand, up to 0
            // wet sand, and from there the water darkens at 14 and again at 34.
            const double d = x - sx;
            Rgba p;
            if (d < -8)
                p = hex(0xEAD28E).shade(0.92 + 0.14 * h01(x, y, seed));
            else if (d < 0)
                p = hex(0xC8AE6E).shade(0.94 + 0.1 * h01(x, y, seed));
            else
                p = hex(d < 14   ? 0x58B0D8
                        : d < 34 ? 0x3A90C8
                                 : 0x2A70AE)
                        .shade(0.95 + 0.08 * h01(x, y, seed));
            c.set(x, y, p);
        }
        // Foam where the waves break, and two swells further out.
        c.rect(sx, y, 2, 1, hex(0xFFFFFF));
        for (double off : {12.0, 28.0}) {
            const double wx = sx + off + 3 * std::sin(y * 0.15 + off);
            // Five rows out of nine are drawn, so each swell is a dashed line. The offset also
            // shifts the phase of the wave above, which keeps the two swells from running
            // parallel.
            if (int(y + off) % 9 < 5) c.rect(wx, y, 2, 1, hex(0xDDF0FF));
        }
    }
    // Shells, starfish and pebbles on the sand.
    for (int k = 0; k < 18; ++k) {
        // shoreX(0, index) is 104 for any index, so x lies between 6 and 80. For indexes 0 to 2
        // that keeps the centres on dry sand, since the wet band comes no further left than 82.
        const double x = 6 + h01(k, 1, seed) * (shoreX(0, index) - 30), y = 6 + h01(k, 2, seed) * (H - 12);
        if (k % 3 == 0) {
            Pts star;
            for (int p = 0; p < 10; ++p) {
                // Points alternate between radius 3.5 and 1.5, giving five arms; starting at -90
                // degrees turns the first one up, as y grows downward.
                const double a = -kPi / 2 + p * kPi / 5, rr = p % 2 ? 1.5 : 3.5;
                star.emplace_back(x + std::cos(a) * rr, y + std::sin(a) * rr);
            }
            c.polygon(star, hex(0xF07A3A));
        } else if (k % 3 == 1) {
            c.ellipse(x, y, 2.5, 2, hex(0xF4D8D0));
            c.line(x - 1, y - 1, x + 1, y + 1, 1, hex(0xC89890));
        } else {
            c.ellipse(x, y, 3, 2.2, hex(0x8A8478));
            c.ellipse(x - 1, y - 1, 1.2, 0.8, hex(0xB0AA9C));
        }
    }
    // One strip in three gets the umbrella and one the footprints; an index divisible by three
    // gets neither.
    if (index % 3 == 1) {
        // A beach umbrella and its towel.
        c.rect(22, 96, 16, 30, hex(0x2A70D0));
        for (int y = 98; y < 126; y += 6) c.rect(22, y, 16, 3, hex(0xF8F8F8));
        c.ellipse(48, 100, 16, 16, hex(0x000000, 60));
        for (int s = 0; s < 8; ++s) {
            const double a0 = s * kPi / 4, a1 = a0 + kPi / 4;
            c.polygon({{44, 96},
                       {44 + std::cos(a0) * 15, 96 + std::sin(a0) * 15},
                       {44 + std::cos(a1) * 15, 96 + std::sin(a1) * 15}},
                      hex(s % 2 ? 0xF04040 : 0xF8F0E0));
        }
        c.ellipse(44, 96, 1.5, 1.5, hex(0x604020));
    } else if (index % 3 == 2) {
        // Footprints walking up the beach.
        for (int y = 10; y < H; y += 14) {
            // Every 14 px the print jumps from 3 px left of the walking line to 3 px right of it,
            // like alternate feet.
            const double x = 40 + 10 * std::sin(y * 0.02) + ((y / 14) % 2 ? 3 : -3);
            c.ellipse(x, y, 1.5, 2.5, hex(0xB8A060));
        }
    }
}

// The zav head painted on the floor of the head rooms.
void zavHead(Canvas& c, double cx, double cy, Rgba col) {
    // The dark plate is 3 px larger on each side than the coloured one drawn over it, and what
    // remains visible is the outline.
    roundRect(c, cx - 44, cy - 38, 88, 76, 14, hex(0x202428));
    roundRect(c, cx - 41, cy - 35, 82, 70, 12, col);
    roundRect(c, cx - 41, cy - 35, 82, 10, 6, col.shade(1.3));
    c.line(cx, cy - 38, cx, cy - 52, 3, hex(0x202428));
    c.ellipse(cx, cy - 54, 5, 5, col.shade(1.4));
    // k mirrors each feature about the middle. The pupils sit 2 px nearer the centre and 2 px
    // lower than the eyeballs, so the face looks inward and down.
    for (double k : {-1.0, 1.0}) {
        c.ellipse(cx + k * 19, cy - 8, 11, 10, hex(0xF8F8F8));
        c.ellipse(cx + k * 17, cy - 6, 5, 5, hex(0x101010));
        c.line(cx + k * 30, cy - 24, cx + k * 9, cy - 17, 3, hex(0x202428));  // frowning brows
        c.ellipse(cx + k * 46, cy, 4, 8, hex(0x505860));                      // bolts
    }
    c.rect(cx - 24, cy + 14, 48, 14, hex(0x202428));
    for (double x = cx - 21; x < cx + 22; x += 6) c.rect(x, cy + 16, 3, 10, hex(0xC8D0D8));
}

void metalFloor(Canvas& c, int W, int H, Rgba base, int seed) {
    // Only whole 40 px plates are drawn, so W and H need to be multiples of 40 to be covered. Each
    // plate draws its seam on the top and left only; the neighbours below and to the right supply
    // the other two.
    for (int ty = 0; ty < H / 40; ++ty)
        for (int tx = 0; tx < W / 40; ++tx) {
            speckle(c, tx * 40, ty * 40, 40, 40, base.shade(0.92 + 0.14 * h01(tx, ty, seed)), 0.06,
                    seed + tx * 7 + ty);
            c.rect(tx * 40, ty * 40, 40, 1, base.shade(0.55));
            c.rect(tx * 40, ty * 40, 1, 40, base.shade(0.55));
            c.rect(tx * 40 + 1, ty * 40 + 1, 38, 1, base.shade(1.25));
            for (double rx : {4.0, 35.0})
                for (double ry : {4.0, 35.0}) {
                    // A light square with a dark pixel in its lower right corner reads as a rivet
                    // lit from the upper left.
                    c.rect(tx * 40 + rx, ty * 40 + ry, 2, 2, base.shade(1.45));
                    c.rect(tx * 40 + rx + 1, ty * 40 + ry + 1, 1, 1, base.shade(0.5));
                }
            // Tread plates: short raised diagonal strokes.
            for (int k = 0; k < 6; ++k) {
                // k % 3 gives the column and k / 3 the row: stroke 4 starts 18 px across and 26 px
                // down in its plate.
                const double x = tx * 40 + 8 + (k % 3) * 10, y = ty * 40 + 10 + (k / 3) * 16;
                c.line(x, y + 3, x + 4, y, 1, base.shade(1.2));
            }
        }
}

void sawGroove(Canvas& c, double x0, double y0, double x1, double y1) {
    // The black line over the wider yellow one leaves a border of 2 px along each side.
    c.line(x0, y0, x1, y1, 9, hex(0xE8C020));
    c.line(x0, y0, x1, y1, 5, hex(0x141414));
    for (int k = 1; k < 4; ++k) {
        const double x = x0 + (x1 - x0) * k / 4, y = y0 + (y1 - y0) * k / 4;
        Pts blade;
        for (int p = 0; p < 16; ++p) {
            // Sixteen points alternating between radius 8 and 5 make eight teeth. The angle does
            // not depend on the frame, so the blades are part of a still picture.
            const double a = p * kPi / 8, rr = p % 2 ? 5 : 8;
            blade.emplace_back(x + std::cos(a) * rr, y + std::sin(a) * rr);
        }
        c.polygon(blade, hex(0xB8C0C8));
        c.ellipse(x, y, 2.5, 2.5, hex(0x606870));
    }
}

void factory(Canvas& c, const Entry& e, int index) {
    const std::string room = e.str("room", "clean_brawn");
    const int seed = 23 + index * 11 + int(room.size()) * 71;
    const int W = e.w, H = e.h;
    if (room == "pre_entry") {
        // Outside the works: grass verges, a kerb and an asphalt road leading up to the gate.
        speckle(c, 0, 0, W, H, hex(0x4A4C50), 0.2, seed);
        // The asphalt was laid over the full width, and the verges now replace its outer 22 px on
        // each side. Separate seeds keep the grass grain different from the road's.
        speckle(c, 0, 0, 22, H, hex(0x4E8A36), 0.3, seed + 1);
        speckle(c, 138, 0, 22, H, hex(0x4E8A36), 0.3, seed + 2);
        c.rect(22, 0, 3, H, hex(0xB8B8B0));
        c.rect(135, 0, 3, H, hex(0xB8B8B0));
        for (int y = 0; y < H; y += 30) c.rect(78, y + 4, 4, 16, hex(0xF0F0E8));
        for (int y = 10; y < H; y += 80) {
            c.polygon({{50, double(y + 20)}, {56, double(y)}, {62, double(y + 20)}},
                      hex(0xF0F0E8));  // arrows up
            c.polygon({{98, double(y + 20)}, {104, double(y)}, {110, double(y + 20)}}, hex(0xF0F0E8));
        }
        return;
    }
    // Grey is the floor for each room not named below, such as the entry and the saw rooms; an
    // unknown room gets this floor and the walls with nothing on top.
    Rgba base = hex(0x6C727A);
    if (room == "clean_yellow") base = hex(0xB8A850);
    if (room == "clean_brawn") base = hex(0x86684A);
    if (room == "boss") base = hex(0x3C3842);
    metalFloor(c, W, H, base, seed);
    // Walls along both edges with a hazard strip.
    for (int side = 0; side < 2; ++side) {
        const double x = side ? W - 10 : 0;
        c.rect(x, 0, 10, H, hex(0x3A3E44));
        // The light strip belongs on the side facing the floor: at x 8 for the left wall and, with
        // W 160, at x 150 for the right one. This leaves 140 px between the walls, the width used
        // by the bands below.
        c.rect(side ? x : x + 8, 0, 2, H, hex(0x8A9098));
    }
    if (room == "ironhead_green" || room == "ironhead_red") {
        zavHead(c, 80, 126, hex(room == "ironhead_green" ? 0x3AA048 : 0xC03434));
        hazard(c, 10, 0, 140, 6);
        hazard(c, 10, H - 6, 140, 6);
    } else if (room == "clean_yellow" || room == "clean_brawn") {
        // A walkway painted down the middle and pipes along the walls.
        c.rect(58, 0, 2, H, hex(0xF0F0E0));
        c.rect(100, 0, 2, H, hex(0xF0F0E0));
        for (double px : {16.0, 140.0}) {
            c.rect(px, 0, 5, H, hex(0x9098A0));
            c.rect(px + 1, 0, 1, H, hex(0xD0D8E0));
            for (int y = 20; y < H; y += 60) c.rect(px - 1, y, 7, 4, hex(0x505860));
        }
    } else if (room == "entry") {
        // The works' gate: a shutter half raised in a frame of hazard stripes.
        hazard(c, 10, 96, 140, 10);
        hazard(c, 10, 140, 140, 10);
        c.rect(10, 106, 140, 34, hex(0x2A2E34));
        // The slats stop at 122 while the dark opening goes down to 140, which is what makes the
        // shutter look half raised. The posts come afterwards and cover the ends of both hazard
        // bands.
        for (int y = 108; y < 124; y += 4) c.rect(14, y, 132, 2, hex(0x8A929A));
        for (double x : {10.0, 144.0}) c.rect(x, 90, 6, 66, hex(0xC8CCD0));
        for (int y = 20; y < 90; y += 30)
            c.polygon({{70, double(y + 18)}, {80, double(y)}, {90, double(y + 18)}}, hex(0xE8C020));
    } else if (room == "boss") {
        // The arena: a ring of hazard stripes and red lamps.
        const double cx = 80, cy = 120;
        // Each of the 32 pieces is a quad of 11.25 degrees between radius 62 and 52, and the disc
        // drawn next fills the inside up to the ring.
        for (int a = 0; a < 32; ++a) {
            const double a0 = a * kPi / 16, a1 = a0 + kPi / 16;
            c.polygon({{cx + std::cos(a0) * 62, cy + std::sin(a0) * 62},
                       {cx + std::cos(a1) * 62, cy + std::sin(a1) * 62},
                       {cx + std::cos(a1) * 52, cy + std::sin(a1) * 52},
                       {cx + std::cos(a0) * 52, cy + std::sin(a0) * 52}},
                      hex(a % 2 ? 0x202020 : 0xE8C020));
        }
        c.ellipse(cx, cy, 52, 52, hex(0x2A262E));
        for (int k = 0; k < 8; ++k) {
            const double a = k * kPi / 4;
            // At radius 72 the lamps to the left and right stand at x 8 and 152, on the walls of a
            // strip 160 px wide.
            c.softEllipse(cx + std::cos(a) * 72, cy + std::sin(a) * 72, 7, 7, hex(0xFF3030, 200));
            c.ellipse(cx + std::cos(a) * 72, cy + std::sin(a) * 72, 2.5, 2.5, hex(0xFFB0A0));
        }
    } else if (room == "challenge_saw1") {
        for (double y : {60.0, 120.0, 180.0}) sawGroove(c, 12, y, 148, y);
    } else if (room == "challenge_saw2") {
        sawGroove(c, 14, 20, 146, 110);
        sawGroove(c, 146, 130, 14, 220);
    }
}

double riverX(double y, int river) {
    // River 0 swings 12 px about x 40 in one wave, river 1 swings 10 px about 118 in two. Both are
    // back at their middle at y 240, so strips of that height join.
    return (river ? 118 : 40) + (river ? -10 : 12) * std::sin(2 * kPi * (river + 1) * y / 240);
}

void lava(Canvas& c, const Entry& e, int index) {
    const int n = std::max(1, e.count());
    // The place in the clip, from 0 up to but not including 1 while index is below the count. The
    // max above avoids a division by zero for a count of 0.
    const double t = double(index) / n;
    const int W = e.w, H = e.h;
    // Cooled basalt in plates.
    speckle(c, 0, 0, W, H, hex(0x2E2624), 0.3, 41);
    for (int k = 0; k < 30; ++k)
        crack(c, h01(k, 1, 41) * W, h01(k, 2, 41) * H, h01(k, 3, 41) * 2 * kPi, 5, hex(0x181210), k);
    for (int k = 0; k < 40; ++k) c.rect(h01(k, 4, 41) * W, h01(k, 5, 41) * H, 2, 1, hex(0x4A3C36));
    // Two rivers of lava, their glow pulsing and their bright crust flowing down frame by frame.
    for (int river = 0; river < 2; ++river)
        for (int y = 0; y < H; ++y) {
            const double cx = riverX(y, river);
            const double half = 9 + 3 * std::sin(y * 0.05 + river);
            // Brightness goes from 0.85 to 1.15 and repeats every 60 px down the river. A full
            // turn of t is one period, so the pulse passes from the last frame to the first
            // without a jump.
            const double pulse = 0.85 + 0.3 * (0.5 + 0.5 * std::sin(2 * kPi * (t + y / 60.0)));
            for (int x = int(cx - half - 4); x <= int(cx + half + 4); ++x) {
                const double d = std::abs(x - cx);
                if (d > half + 3) continue;
                // Bands by distance from the centre: with half 10, the dark rim lies beyond 10,
                // deep red from 6 to 10, orange from 3 to 6, and the next line puts yellow under
                // 3.
                Rgba p = d > half ? hex(0x7A1C0C) : d > half * 0.6 ? hex(0xD8401A) : hex(0xFF8A28);
                if (d < half * 0.3) p = hex(0xFFD048);
                c.set(x, y, p.shade(pulse));
            }
        }
    for (int k = 0; k < 14; ++k) {
        const int river = k % 2;
        // fmod brings a fleck that runs off the bottom back in at the top: with H 240, a start of
        // 230 and t 0.5, 250 becomes 10.
        const double y = std::fmod(h01(k, 6, 41) * H + t * 40, H);
        c.ellipse(riverX(y, river) + (h01(k, 7, 41) - 0.5) * 8, y, 1.8, 1.5, hex(0xFFF0A0));
    }
    // A lava pool between them.
    c.ellipse(80, 150, 16, 10, hex(0x7A1C0C));
    c.ellipse(80, 150, 13, 8, hex(0xE05020).shade(0.9 + 0.2 * std::sin(2 * kPi * t)));
    c.ellipse(78, 149, 6, 3, hex(0xFFD048));
}

// ---- side props, drawn for the right screen edge ------------------------------------------------------

void building(Canvas& c, const Entry& e, int index) {
    const int W = e.w, H = e.h;
    // The wall starts at x 4, leaving a margin for the two ledges that stick out toward the
    // playfield.
    c.rect(4, 0, W - 4, H, hex(0x5A5A68));
    c.rect(4, 0, 2, H, hex(0x8A8A9A));  // the lit corner facing the playfield
    c.rect(4, 0, W - 4, 4, hex(0x3A3A44));
    c.rect(4, H - 3, W - 4, 3, hex(0x3A3A44));
    // The loop conditions admit only whole windows: none runs into the dark band at the bottom or
    // over the right side.
    for (int y = 7; y + 5 < H - 3; y += 8)
        for (int x = 8; x + 3 < W; x += 6) {
            // The index goes into the seed, so each member lights its own set of windows, a little
            // under half of them.
            const bool lit = h01(x, y, index + 5) < 0.45;
            c.rect(x, y, 3, 5, hex(lit ? 0xF0D868 : 0x2A3040));
            if (lit) c.rect(x, y, 3, 1, hex(0xFFF4B0));
        }
    c.rect(0, 18, 4, 2, hex(0x3A3A44));  // a ledge sticking out
    c.rect(0, 52, 4, 2, hex(0x3A3A44));
}

void foliage(Canvas& c, const Entry& e, int index) {
    const int W = e.w, H = e.h;
    const int seed = 5 + index * 17;
    // Branches reach in from the right edge, leaves in clumps.
    c.line(W, H * 0.3, W * 0.4, H * 0.4, 2, hex(0x4A3420));
    c.line(W, H * 0.75, W * 0.3, H * 0.65, 2, hex(0x4A3420));
    for (int k = 0; k < 9; ++k) {
        // Clumps are centred in the right 65 percent of the width, thinning the prop toward the
        // playfield, and they may run over the right side, where the screen ends.
        const double x = W * (0.35 + 0.65 * h01(k, 1, seed)), y = 8 + (H - 16) * h01(k, 2, seed);
        const double r = 6 + 5 * h01(k, 3, seed);
        c.ellipse(x, y, r, r, hex(0x12300E));
        c.ellipse(x, y, r - 1, r - 1, hex(0x28601E));
        c.ellipse(x - r * 0.3, y - r * 0.3, r * 0.45, r * 0.4, hex(0x4E9A38));
    }
}

void palm(Canvas& c, const Entry& e, int index) {
    const int W = e.w, H = e.h;
    // Odd indexes give the hut and even ones the palm, so the set alternates between the two.
    if (index % 2) {
        // A beach hut's corner: planks and a thatched roof edge.
        c.rect(8, 0, W - 8, H, hex(0xA07848));
        for (int y = 3; y < H; y += 6) c.rect(8, y, W - 8, 1, hex(0x70502C));
        c.rect(4, 0, 6, H, hex(0xD8B868));
        for (int y = 0; y < H; y += 4) c.line(2, y, 8, y + 3, 1, hex(0xA88838));
        return;
    }
    // A palm leaning in from the edge: a ringed trunk, fronds and coconuts.
    const double tx = 7, ty = 16;
    for (int k = 0; k <= 8; ++k) {
        // Nine rings on a straight line from the lower right corner, at k 0, to the crown at (7,
        // 16), at k 8.
        const double x = W - 2 + (tx - (W - 2)) * k / 8, y = H - 2 + (ty - (H - 2)) * k / 8;
        c.ellipse(x, y, 3, 3, hex(0x8A6438));
        c.line(x - 2, y, x + 2, y, 1, hex(0x5A3E20));
    }
    for (int f = 0; f < 6; ++f) {
        // The six fronds fan out to about 107 degrees on either side of straight up, and the 6 px
        // added to the end point makes them droop.
        const double a = -kPi / 2 + (f - 2.5) * 0.75;
        const double ex = tx + std::cos(a) * 14, ey = ty + std::sin(a) * 12 + 6;
        c.line(tx, ty, ex, ey, 3, hex(0x1E6A24));
        c.line(tx, ty, ex, ey, 1, hex(0x5ABA48));
    }
    c.ellipse(tx + 2, ty + 3, 2, 2, hex(0x5A3A1C));
    c.ellipse(tx - 1, ty + 4, 2, 2, hex(0x6A4826));
}

void hook(Canvas& c, const Entry& e, int /*index*/) {
    const int W = e.w, H = e.h;
    // A girder on the wall, a chain hanging from its arm and a crane hook.
    c.rect(W - 6, 0, 6, H, hex(0x6A6E74));
    for (int y = 0; y < H; y += 10) c.line(W - 6, y, W, y + 10, 1, hex(0x3A3E44));
    c.rect(4, 2, W - 8, 3, hex(0x6A6E74));
    // Links alternate between 1.2 and 2 px in half width, as if every other one were seen edge on.
    for (int y = 5; y < 40; y += 4) c.ellipse(8, y + 2, (y / 4) % 2 ? 1.2 : 2, 2, hex(0xA8ACB0));
    c.ring(8, 46, 5, 5, 2, hex(0xD8B030));
    c.rect(11, 38, 2, 8, hex(0xD8B030));
    c.polygon({{3, 46}, {6, 42}, {6, 47}}, hex(0xD8B030));
}

void alarm(Canvas& c, const Entry& e, int /*index*/) {
    const int W = e.w, H = e.h;
    // A striped wall post with a red alarm lamp on a bracket.
    c.rect(W - 6, 0, 6, H, hex(0xE8C020));
    // Starting above the canvas lets a stripe cross the top corner too; 4 px of dark in every 8
    // leaves equal yellow between them.
    for (int y = -6; y < H; y += 8)
        c.polygon({{double(W - 6), double(y + 4)},
                   {double(W), double(y)},
                   {double(W), double(y + 4)},
                   {double(W - 6), double(y + 8)}},
                  hex(0x202020));
    c.rect(8, 28, W - 14, 4, hex(0x505860));
    c.softEllipse(8, 30, 9, 9, hex(0xFF4020, 140));
    c.ellipse(8, 30, 5, 5, hex(0x901010));
    c.ellipse(8, 30, 4, 4, hex(0xFF3030));
    c.ellipse(6.5, 28.5, 1.5, 1.5, hex(0xFFD0C0));
    c.rect(4, 35, 8, 2, hex(0x303438));
}

// ---- the volcano's ground and moles ----------------------------------------------------------------------

void slab(Canvas& c, const Entry& e, int index) {
    const int n = std::max(1, e.count());
    const double t = double(index) / n;
    // The body's box: 30 x 30 from (8, 7).
    const double x = 8, y = 7, s = 30;
    roundRect(c, x, y, s, s, 5, hex(0x3A302A));
    roundRect(c, x + 1, y + 1, s - 2, s - 2, 4, hex(0x7A6C60));
    // The grain is inset 4 px so that it stays clear of the rounded corners. Its seed is constant,
    // as are those of the cracks, so only the heat changes from frame to frame.
    speckle(c, int(x) + 4, int(y) + 4, int(s) - 8, int(s) - 8, hex(0x7A6C60), 0.18, 3);
    c.rect(x + 3, y + 2, s - 6, 2, hex(0xA89888));
    crack(c, x + 9, y + 8, 0.9, 3, hex(0x4A3E36), 5);
    crack(c, x + 22, y + 20, 2.6, 2, hex(0x4A3E36), 6);
    // Heat glowing from under the bottom edge, rising and falling.
    const auto glow = std::uint8_t(110 + 100 * (0.5 + 0.5 * std::sin(2 * kPi * t)));
    c.rect(x + 3, y + s - 3, s - 6, 2, hex(0xFF7A20, glow));
}

void glow(Canvas& c, const Entry& /*e*/, int /*index*/) {
    // The lava's glow around the tile's edge.
    const double x = 8, y = 7, s = 30;
    roundRect(c, x - 4, y - 4, s + 8, s + 8, 8, hex(0xFF6A10, 90));
    roundRect(c, x - 2, y - 2, s + 4, s + 4, 6, hex(0xFF9A30, 200));
    // The middle is put back to fully transparent, leaving just the ring around the tile. It needs
    // set, since blending a colour of alpha 0 would change nothing.
    for (int py = int(y); py < int(y + s); ++py)
        for (int px = int(x); px < int(x + s); ++px) c.set(px, py, hex(0x000000, 0));
}

void hole(Canvas& c, const Entry& /*e*/, int index) {
    // mole repeats this centre in its own constants, so both must be moved together.
    const double cx = 22.8, cy = 21.8;
    for (int k = 0; k < 6; ++k) {
        const double a = k * kPi / 3 + 0.4 + index * 0.1;
        c.ellipse(cx + std::cos(a) * 9, cy + std::sin(a) * 7, 2.5, 2, hex(0x6A4A2C));
    }
    c.ellipse(cx, cy, 9, 7, hex(0x5A3A22));
    c.ellipse(cx, cy + 0.5, 7, 5.5, hex(0x1A0E08));
}

void mole(Canvas& c, const Entry& e, int index) {
    const int n = std::max(1, e.count());
    const std::string anim = e.str("anim", "out");
    const std::string fur = e.str("fur", "brown");
    // With four frames, "appear" gives 0.25, 0.5, 0.75 and 1, and "hide" gives 0.75, 0.5, 0.25 and
    // 0. Any other anim leaves the mole fully out.
    double up = 1;  // how far out of the hole
    if (anim == "appear") up = double(index + 1) / n;
    if (anim == "hide") up = 1 - double(index + 1) / n;
    const Rgba col = hex(fur == "red" ? 0xC83A2E : fur == "green" ? 0x3EAA3C : 0x8A6A50);
    // Index 0 is passed on purpose of a steady picture: the frame's own index would turn the clods
    // of earth around the hole.
    hole(c, e, 0);
    const double cx = 22.8, holeY = 21.8;
    // A mole that is fully out sits at 23.8 and one that is fully in sits 9 px lower. Only "out"
    // adds the idle bob, half a pixel up on odd frames.
    const double cy = holeY + 2 + (1 - up) * 9 - (anim == "out" ? (index % 2) * 0.5 : 0);
    // The body gets its own canvas because it has to be cut off at the rim, and the hole is
    // already painted on c.
    Canvas body(c.width(), c.height());
    body.ellipse(cx, cy, 7.5, 8, col.shade(0.55));
    body.ellipse(cx, cy, 6.5, 7, col);
    body.ellipse(cx - 2, cy - 3, 2.5, 2, col.shade(1.35));
    body.ellipse(cx, cy + 2.5, 3.5, 2.5, hex(0xF0C8A8));  // the snout
    body.ellipse(cx, cy + 1.2, 1.4, 1, fur == "red" ? hex(0x101010) : hex(0xF07890));
    for (double k : {-1.0, 1.0}) {
        body.rect(cx + k * 3 - 0.5, cy - 2, 1.5, 2, hex(0x101010));
        body.rect(cx + k * 3, cy - 2, 0.6, 0.6, hex(0xFFFFFF));
        if (fur == "red")
            body.line(cx + k * 5, cy - 5, cx + k * 1.5, cy - 3.5, 1, hex(0x300808));      // angry brows
        body.line(cx + k * 2, cy + 3, cx + k * 7, cy + 2 + k * 0.5, 0.6, hex(0x402820));  // whiskers
    }
    if (fur == "green") body.rect(cx - 1.5, cy + 4.5, 3, 0.8, hex(0x602020));  // a grin
    // The test is reliable in floating point: on the last "appear" frame the division is n / n,
    // which is exactly 1.
    if (up >= 1) {
        for (double k : {-1.0, 1.0}) body.ellipse(cx + k * 6.5, holeY + 5, 2.2, 1.6, hex(0xF0C8A8));  // paws
    }
    // Only what has come out of the hole shows: nothing below its lower rim.
    const double rim = holeY + 6;
    // Copies the painted pixels of the body over the hole. While the mole is partly in, rows from
    // 28 down are left out, so it seems to rise from behind the rim; once fully out it is copied
    // whole and overlaps the rim.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (body.at(x, y).a && (y < rim || up >= 1)) c.blend(x, y, body.at(x, y));
}

using Style = void (*)(Canvas&, const Entry&, int);

// The names the art option may take. A new style needs a function with the Style signature and a
// row here.
const std::map<std::string, Style, std::less<>> kStyles = {
    {"temple", temple},     {"forest", forest},   {"beach", beach}, {"factory", factory}, {"lava", lava},
    {"building", building}, {"foliage", foliage}, {"palm", palm},   {"hook", hook},       {"alarm", alarm},
    {"slab", slab},         {"glow", glow},       {"hole", hole},   {"mole", mole},
};

}  // namespace

// False means the art name is not in the table, and the canvas is then untouched, so the caller
// can try something else. The result says nothing about other options: a style treats an unknown
// look or room in its own way.
bool SceneryPainter::paint(Canvas& c, const Entry& e, int index) {
    const auto style = kStyles.find(e.str("art"));
    if (style == kStyles.end()) return false;
    style->second(c, e, index);
    return true;
}

}  // namespace assetgen
