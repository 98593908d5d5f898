/*
 * Turns one manifest entry and a frame index into a finished picture. Painter::paint lets the
 * scenery painter try first; otherwise it looks the entry's art name up in a table of Sketch
 * member functions and calls the one it finds. A Sketch bundles the canvas, the entry and values
 * worked out once per frame, such as the clip's progress, shades of the base colour and the box to
 * draw in. Styles layer shapes on the shared canvas, so the order of calls decides what covers
 * what, and a label goes on last. Variation comes from hashing names, positions and frame numbers,
 * so equal input gives equal art.
 */
#include "tools/assetgen/Painter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "tools/assetgen/SceneryPainter.hpp"

namespace assetgen {

namespace {

using Pts = std::vector<std::pair<double, double>>;
constexpr double kPi = 3.14159265358979323846;

// A repeatable pseudo-random value in [0, 1) for a position and a seed: the art never changes between builds.
double hash01(int x, int y, int seed) {
    // Casting before multiplying makes negative coordinates, which strip() passes for its shifted
    // rows, wrap instead of overflowing a signed int.
    std::uint32_t h =
        std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps 24 bits and divides by 2^24, so the largest result is 0xFFFFFF / 0x1000000, just under
    // 1.
    return ((h ^ (h >> 16)) & 0xFFFFFF) / double(0x1000000);
}

// Unsigned arithmetic: the hash wraps by definition, so every build draws the same picture.
int nameSeed(const std::string& s) {
    std::uint32_t h = 7;
    // The cast to unsigned char gives bytes above 127 the same value whether or not plain char is
    // signed. For "a" the result is 7 * 31 + 97 = 314.
    for (char c : s) h = h * 31u + static_cast<unsigned char>(c);
    // Clearing the top bit keeps the int non-negative, which strip() needs for its remainder by 5.
    return int(h & 0x7FFFFFFFu);
}

// Lists 2 * points corners, alternating between the outer radius ro and the inner radius ri. The
// start at -90 degrees puts the first tip straight up when turn is 0, since y grows downwards.
// Five points give ten corners, 36 degrees apart.
Pts starShape(double cx, double cy, double ro, double ri, int points, double turn) {
    Pts p;
    for (int k = 0; k < points * 2; ++k) {
        const double a = turn - kPi / 2 + k * kPi / points;
        const double r = (k % 2) ? ri : ro;
        p.emplace_back(cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    return p;
}

// Two round lobes over a triangle that meets them just above the centre line. The shape spans
// about 1.04 s across, from 0.39 s above the centre to 0.5 s below it, so s is close to the full
// width.
void heartShape(Canvas& c, double cx, double cy, double s, Rgba col) {
    c.ellipse(cx - s * 0.25, cy - s * 0.12, s * 0.27, s * 0.27, col);
    c.ellipse(cx + s * 0.25, cy - s * 0.12, s * 0.27, s * 0.27, col);
    c.polygon({{cx - s * 0.5, cy - s * 0.02}, {cx + s * 0.5, cy - s * 0.02}, {cx, cy + s * 0.5}}, col);
}

void roundRect(Canvas& c, double x, double y, double w, double h, double r, Rgba col) {
    // A radius above half a side would give the rectangles below a negative size. With w 10, h 4
    // and r 3 the radius becomes 2, and the second rectangle is 0 high.
    r = std::min({r, w / 2, h / 2});
    c.rect(x + r, y, w - 2 * r, h, col);
    c.rect(x, y + r, w, h - 2 * r, col);
    c.ellipse(x + r, y + r, r, r, col);
    c.ellipse(x + w - r, y + r, r, r, col);
    c.ellipse(x + r, y + h - r, r, r, col);
    c.ellipse(x + w - r, y + h - r, r, r, col);
}

// Two eyes on the side the piece faces: the viewer reads the facing at a glance.
void eyes(Canvas& c, const Box& r, const std::string& dir, bool blink) {
    // Eye radius: 14% of the shorter side but at least one pixel, so small pieces still show eyes.
    // A 20 by 20 box gives 2.8.
    const double s = std::max(1.0, std::min(r.w(), r.h()) * 0.14);
    // Starts with the layout for facing down: eyes 70% of the way down, spread along x. "up" moves
    // the pair higher and "right" stacks it vertically near the right edge; other values keep this
    // layout.
    double ex = r.cx(), ey = r.y0 + r.h() * 0.7, dx = r.w() * 0.2, dy = 0;
    if (dir == "up") ey = r.y0 + r.h() * 0.3;
    if (dir == "right") ex = r.x0 + r.w() * 0.7, ey = r.cy(), dx = 0, dy = r.h() * 0.2;
    for (int k : {-1, 1}) {
        const double x = ex + k * dx, y = ey + k * dy;
        if (blink) {
            c.rect(x - s, y - 0.5, 2 * s, 1, Rgba::hex(0x101010));
        } else {
            c.ellipse(x, y, s, s, Rgba::hex(0xFFFFFF));
            c.ellipse(x, y + (dir == "up" ? -s * 0.3 : s * 0.3), s * 0.5, s * 0.5, Rgba::hex(0x101010));
        }
    }
}

// One picture being drawn: what every style reads. Styles are member functions so they read like plain
// drawing code.
struct Sketch final {
    // A reference, so the const style functions can still draw: constness of the Sketch does not
    // extend to the canvas it refers to.
    Canvas& c;
    const Entry& e;
    // index counts from 0 and n is at least 1, so both t and the 1.0 / n steps in the styles are
    // well defined.
    int index, n;
    // t is index / n and stays below 1 for a frame within the clip: four frames give 0, 0.25, 0.5
    // and 0.75. A looping motion can therefore span a full period without showing its first pose
    // twice. W and H are doubles so that divisions keep their fractions.
    double t, W, H;
    Rgba col, dark, light, white, black;
    std::string dir, anim;
    // Mixes the entry's name with the frame, so two frames of one clip get different scatter.
    int seed;
    Box r;
    // m is the shorter side of r. wob is one sine wave over the clip: 0, 1, 0, -1 for four frames.
    double m, wob;

    void shadow() const;
    void dot() const;
    void puff() const;
    void burst() const;
    void hit() const;
    void ring() const;
    void arc() const;
    void ball() const;
    void bolt() const;
    void beam() const;
    void robot() const;
    void blob() const;
    void person() const;
    void disc() const;
    void blade() const;
    void strip() const;
    void prop() const;
    void panel() const;
    void fill() const;
    void slice9() const;
    void icon() const;
    void heart() const;
    void star() const;
    void arrow() const;
    void corner() const;
    void warn() const;
    void cracks() const;
    void thunder() const;
    void draw_text() const;
    void finger() const;
    void hand() const;
    void sky() const;
    void wave() const;
    void gun() const;
    void rat() const;
    void squareBlast() const;
    void bomb() const;
};

void Sketch::shadow() const {
    c.softEllipse(W / 2, H / 2, W / 2, H / 2, black);
}

void Sketch::dot() const {
    c.softEllipse(W / 2, H / 2, W / 2, H / 2, col);
}

void Sketch::puff() const {
    // The cloud grows from half size towards full size as it thins. A "still" cloud holds 0.8,
    // though its opacity still follows t.
    const double k = anim == "still" ? 0.8 : 0.5 + 0.5 * t;
    const auto a = std::uint8_t(255 * (1 - 0.6 * t));
    for (int p = 0; p < 5; ++p) {
        // The remainder serves as an angle in radians. The seed moves by 17 per frame, so the five
        // lobes turn between frames.
        const double ang = p * 2 * kPi / 5 + seed % 7;
        c.ellipse(W / 2 + std::cos(ang) * W * 0.18 * k, H / 2 + std::sin(ang) * H * 0.18 * k, W * 0.22 * k,
                  H * 0.22 * k, col.shade(0.85 + 0.05 * p).withAlpha(a));
    }
    c.ellipse(W / 2, H / 2, W * 0.25 * k, H * 0.25 * k, col.withAlpha(a));
}

void Sketch::burst() const {
    const double k = 0.35 + 0.65 * t;
    // Opaque until t passes 0.7, then fading. Dividing by 0.35 instead of 0.3 keeps the factor
    // above zero for the last frame: at t 0.9 it is about 0.43, an alpha of 109.
    const auto a = std::uint8_t(255 * (t > 0.7 ? 1 - (t - 0.7) / 0.35 : 1));
    c.polygon(starShape(W / 2, H / 2, std::min(W, H) / 2 * k, std::min(W, H) / 3.2 * k, 8, t * 2),
              col.withAlpha(a));
    const Rgba core = e.has("tint") ? Rgba::hex(0xF4F4F4) : Rgba::hex(0xFFE060);  // tinted art stays grey
    c.ellipse(W / 2, H / 2, W * 0.3 * k, H * 0.3 * k, core.withAlpha(a));
    // The factor (1 - t) shrinks the white heart of the blast while everything around it grows.
    c.ellipse(W / 2, H / 2, W * 0.15 * k * (1 - t), H * 0.15 * k * (1 - t), white.withAlpha(a));
}

void Sketch::hit() const {
    const double len = std::min(W, H) / 2 * (1 - 0.6 * t);
    for (int k = 0; k < 4; ++k) {
        // Four full diameters 45 degrees apart make eight spokes, alternately thick and thin.
        // Adding t turns the whole flash slightly as it shrinks.
        const double a = k * kPi / 4 + t;
        c.line(W / 2 - std::cos(a) * len, H / 2 - std::sin(a) * len, W / 2 + std::cos(a) * len,
               H / 2 + std::sin(a) * len, k % 2 ? 1.0 : 2.0, col);
    }
    c.ellipse(W / 2, H / 2, len * 0.4, len * 0.4, col);
}

void Sketch::ring() const {
    // "grow" opens from 30% of the box; otherwise the ring pulses between 80% and 100%, so it does
    // not leave the box.
    const double k = anim == "grow" ? 0.3 + 0.7 * t : 0.9 + 0.1 * wob;
    c.ring(r.cx(), r.cy(), r.w() / 2 * k, r.h() / 2 * k, std::max(1.5, m / 9), col);
    if (e.has("fill")) c.ellipse(r.cx(), r.cy(), r.w() / 2 * k - 1, r.h() / 2 * k - 1, col.withAlpha(70));
}

void Sketch::arc() const {
    // A crescent bulging toward the top: the wave points up at rotation 0.
    const double th = std::max(2.0, r.h() / 3) + (index % 2);
    // The centre sits on the bottom edge and the vertical radius is the whole height, so the
    // crescent's top touches the top of the box and the lower half of the ring falls below it.
    c.ring(r.cx(), r.y1, r.w() / 2, r.h(), th, col);
    c.ring(r.cx(), r.y1, r.w() / 2 - 1, r.h() - 1, 1, light);
}

void Sketch::ball() const {
    c.ellipse(r.cx(), r.cy(), r.w() / 2, r.h() / 2, dark);
    c.ellipse(r.cx(), r.cy(), r.w() / 2 - 1, r.h() / 2 - 1, col);
    c.ellipse(r.cx(), r.cy(), r.w() / 4, r.h() / 4, light);
    // One full orbit of the glint per clip, so the last frame leads back into the first.
    const double a = 2 * kPi * t;
    c.ellipse(r.cx() + std::cos(a) * r.w() / 4, r.cy() + std::sin(a) * r.h() / 4, std::max(0.7, m / 8),
              std::max(0.7, m / 8), white);
}

void Sketch::bolt() const {
    // Long shots: the tip points the way the art faces at rotation 0.
    const double tipY = dir == "up" ? 0 : H, tailY = dir == "up" ? H : 0;
    // Measuring from tip to tail lets one formula serve both directions. With H 20 the widest
    // point is at y 7 for "up" and at y 13 otherwise.
    const double mid = tipY + (tailY - tipY) * 0.35;
    c.polygon({{W / 2, tipY}, {W, mid}, {W / 2 + W * 0.2, tailY}, {W / 2 - W * 0.2, tailY}, {0, mid}}, col);
    // The bright core ends at 60% of the length on even frames and 80% on odd ones, which makes
    // the shot flicker.
    const double coreTail = tipY + (tailY - tipY) * (0.6 + 0.2 * (index % 2));
    c.polygon({{W / 2, tipY + (tailY - tipY) * 0.1},
               {W / 2 + W * 0.22, mid},
               {W / 2, coreTail},
               {W / 2 - W * 0.22, mid}},
              light);
}

void Sketch::beam() const {
    // The absolute value makes the beam swell twice per clip, between 75% and 100% of the box
    // width.
    const double k = 0.75 + 0.25 * std::abs(wob);
    c.rect(r.cx() - r.w() / 2 * k, r.y0, r.w() * k, r.h(), col.withAlpha(140));
    c.rect(r.cx() - std::max(0.5, r.w() / 6 * k), r.y0, std::max(1.0, r.w() / 3 * k), r.h(), white);
}

void Sketch::robot() const {
    const double bob = (anim == "still") ? 0 : (index % 2);
    // The half-pixel inset leaves room for the half-pixel bob, so the lower edge reaches r.y1 at
    // most.
    Box b{r.x0 + 0.5, r.y0 + 0.5 + bob * 0.5, r.x1 - 0.5, r.y1 - 0.5 + bob * 0.5};
    roundRect(c, b.x0, b.y0, b.w(), b.h(), m / 4, dark);
    roundRect(c, b.x0 + 1, b.y0 + 1, b.w() - 2, b.h() - 2, m / 4, col);
    c.rect(b.x0 + 2, b.y0 + 2, b.w() - 4, std::max(1.0, b.h() / 8), light);
    if (anim == "open" || anim == "close") {
        // The added 1 / n lets "open" end fully open: four frames give 0.25, 0.5, 0.75 and 1.
        // "close" gives 1, 0.75, 0.5 and 0.25, the same steps backwards.
        const double open = anim == "open" ? t + 1.0 / n : 1 - t;
        c.ellipse(b.cx(), b.cy(), b.w() * 0.35 * open, b.h() * 0.35 * open, Rgba::hex(0x202020));
        c.ellipse(b.cx(), b.cy(), b.w() * 0.15 * open, b.h() * 0.15 * open, Rgba::hex(0xFF4040));
    } else if (!e.has("noeyes")) {
        // The blink takes the last frame of a clip with at least three frames. Shorter clips keep
        // their eyes open, as does "alert", which flashes a red ring instead.
        eyes(c, b, dir, n > 2 && index == n - 1 && anim != "alert");
    }
    if (anim == "alert" && index % 2) c.ring(b.cx(), b.cy(), b.w() / 2, b.h() / 2, 1, Rgba::hex(0xFF3030));
}

void Sketch::blob() const {
    // Width is multiplied by sq and height divided by it, so the body squashes and stretches by
    // about 6% without changing its area.
    const double sq = anim == "still" ? 1 : 1 + 0.06 * wob;
    c.ellipse(r.cx(), r.cy(), r.w() / 2 * sq, r.h() / 2 / sq, dark);
    c.ellipse(r.cx(), r.cy(), r.w() / 2 * sq - 1, r.h() / 2 / sq - 1, col);
    c.ellipse(r.cx() - r.w() * 0.15, r.cy() - r.h() * 0.2, r.w() * 0.15, r.h() * 0.1, light);
    if (!e.has("noeyes")) eyes(c, r, dir, n > 2 && index == n - 1);
}

void Sketch::person() const {
    // Seen from above, walking down the screen: shoulders, then the head in front of them, feet below.
    const double step = (index % 2 ? 1 : -1) * (anim == "still" ? 0 : 1);
    c.ellipse(W * 0.35, H * 0.86 + step, W * 0.14, H * 0.06, Rgba::hex(0x302020));
    c.ellipse(W * 0.65, H * 0.86 - step, W * 0.14, H * 0.06, Rgba::hex(0x302020));
    c.ellipse(W / 2, H * 0.62, W * 0.45, H * 0.2, dark);
    c.ellipse(W / 2, H * 0.62, W * 0.45 - 1, H * 0.2 - 1, col);
    // Both radii come from W, so the head stays round on a tall image.
    c.ellipse(W / 2, H * 0.42, W * 0.3, W * 0.3, Rgba::hex(0x6B3A1E));
    c.ellipse(W / 2, H * 0.46, W * 0.26, W * 0.26, Rgba::hex(0xF2C29A));
    const double ey = H * 0.46 + W * 0.08;
    c.rect(W / 2 - W * 0.14, ey, 1, 1 + (anim == "talk" ? index % 2 : 0), black);
    c.rect(W / 2 + W * 0.1, ey, 1, 1, black);
    if (anim == "cheer" || anim == "panic") {
        const double up = index % 2 ? H * 0.08 : 0;
        c.line(W * 0.08, H * 0.6, W * 0.02, H * 0.4 - up, 2, Rgba::hex(0xF2C29A));
        c.line(W * 0.92, H * 0.6, W * 0.98, H * 0.4 - up, 2, Rgba::hex(0xF2C29A));
    }
    if (anim == "death") {
        // Recolours the finished figure, so it has to follow all the other drawing. The smaller of
        // the two alphas is used so that soft edges do not turn solid: at t 0.5 the limit is 127,
        // and a pixel at 60 keeps 60.
        const auto a = std::uint8_t(255 * (1 - t));
        for (int y = 0; y < e.h; ++y)
            for (int x = 0; x < e.w; ++x) {
                Rgba p = c.at(x, y);
                if (p.a) c.set(x, y, Rgba::hex(0xC02020).withAlpha(std::min(p.a, a)));
            }
    }
}

void Sketch::disc() const {
    c.ellipse(r.cx(), r.cy(), r.w() / 2, r.h() / 2, dark);
    c.ellipse(r.cx(), r.cy(), r.w() / 2 - 1, r.h() / 2 - 1, col);
    c.ring(r.cx(), r.cy(), r.w() * 0.35, r.h() * 0.35, std::max(1.0, m / 16), dark);
    // The pointer makes one turn per clip. A disc that is on starts 0.3 radians further round than
    // one that is off.
    const double a = 2 * kPi * t + (e.has("off") ? 0 : 0.3);
    c.line(r.cx(), r.cy(), r.cx() + std::cos(a) * r.w() * 0.45, r.cy() + std::sin(a) * r.h() * 0.45,
           std::max(1.0, m / 12), light);
    c.ellipse(r.cx(), r.cy(), m * 0.12, m * 0.12, e.has("off") ? Rgba::hex(0x505050) : Rgba::hex(0x40FF60));
    if (anim == "rise") {
        // Rises out of the ground: the lower part is hidden until the last frame.
        const double shown = (index + 1.0) / n;
        for (int y = 0; y < e.h; ++y)
            if (y > r.y0 + r.h() * shown)
                for (int x = 0; x < e.w; ++x) c.set(x, y, {0, 0, 0, 0});
    }
}

void Sketch::blade() const {
    // The image's proportions pick the tool: wider than 1.6 times its height gives a straight
    // toothed bar, anything else a round saw.
    if (W > 1.6 * H) {
        const double x0 = r.x0, x1 = r.x1;
        c.rect(x0, r.cy() - r.h() * 0.25, x1 - x0, r.h() * 0.5, Rgba::hex(0x808890));
        // Teeth stand 4 pixels apart and slide 4 pixels over a clip, exactly one gap, so the loop
        // has no jump.
        for (double x = x0 + std::fmod(t * 4, 4); x < x1; x += 4)
            c.polygon({{x, r.y0}, {x + 2, r.cy()}, {x - 2, r.cy()}}, Rgba::hex(0xD0D8E0));
        c.polygon({{x1, r.cy()}, {x1 - 4, r.y0}, {x1 - 4, r.y1}}, Rgba::hex(0xE0E8F0));
        c.rect(0, r.cy() - 2, std::max(3.0, x0), 4, col);
    } else {
        // Ten tips are 36 degrees apart, and the saw turns by pi / 5, also 36 degrees, over the
        // clip. The frame after the last one therefore matches the first.
        c.polygon(starShape(r.cx(), r.cy(), m / 2, m / 2.6, 10, t * kPi / 5), Rgba::hex(0xB0B8C0));
        c.ellipse(r.cx(), r.cy(), m / 4, m / 4, col);
    }
}

void Sketch::strip() const {
    c.fill(col);
    // The tile size is both a loop step and a divisor below, so it must stay above zero.
    const int tile = e.whole("tile", 16, 4, 4096);
    // The frame index is part of this seed, so each frame chooses its own set of patched tiles.
    const int v = index + nameSeed(e.name) % 5;
    for (int y = 0; y < e.h; y += tile)
        for (int x = -((y / tile) % 2) * tile / 2; x < e.w; x += tile) {
            // "scroll" shifts the rows down by up to one tile over the clip. The remainder by the
            // height brings rows pushed past the bottom back in at the top.
            const int yy = y + (anim == "scroll" ? int(t * tile) : 0);
            c.rect(x, yy % e.h, tile, 1, dark);
            c.rect(x, yy % e.h, 1, tile, dark);
            if (hash01(x, y, v) < 0.3)
                c.rect(x + 3, yy % e.h + 3, tile - 6, tile - 6, col.shade(0.8 + 0.5 * hash01(y, x, v)));
        }
    if (anim == "glow")
        for (int k = 0; k < 6; ++k)
            c.ellipse(hash01(k, 1, 3) * W, hash01(k, 2, 3) * H, 8 + 4 * wob, 5 + 3 * wob,
                      Rgba::hex(0xFF8020, 160));
    // A 12-pixel dark band for the label that paint() centres on top afterwards.
    if (e.has("label")) c.rect(0, H / 2 - 6, W, 12, dark.withAlpha(160));
}

void Sketch::prop() const {
    // Drawn for the right screen edge; the left column is the mirror image.
    c.rect(W * 0.25, 0, W * 0.75, H, dark);
    // Inset by one pixel on the left, top and bottom but running to W on the right, so no dark
    // line appears along the screen edge.
    c.rect(W * 0.25 + 1, 1, W * 0.75 - 1, H - 2, col);
    for (double y = 4; y + 4 < H; y += 8)
        c.rect(W * 0.45, y, W * 0.3, 3, hash01(int(y), index, 9) < 0.5 ? light : dark);
}

void Sketch::panel() const {
    // Drawn opaque, then made see-through as a whole: overlapping corner pieces must not darken.
    roundRect(c, 0, 0, W, H, std::min(W, H) / 6, light);
    roundRect(c, 1, 1, W - 2, H - 2, std::min(W, H) / 6, col);
    if (anim == "shine") c.rect(W * t, 1, 3, H - 2, col.shade(1.6));
    const double a = e.num("alpha", 230) / 255.0;
    for (int y = 0; y < e.h; ++y)
        for (int x = 0; x < e.w; ++x)
            if (Rgba p = c.at(x, y); p.a) c.set(x, y, p.withAlpha(std::uint8_t(p.a * a)));
}

void Sketch::fill() const {
    // A plain opaque bar: the letterbox borders.
    c.rect(0, 0, W, H, col);
}

void Sketch::slice9() const {
    // Cut at (5, 5, 1, 1): corners and edges stay crisp at every stretched size.
    c.fill(dark);
    c.rect(1, 1, W - 2, H - 2, col);
    // The highlight ends within the top three rows and the border is one pixel wide. Both lie
    // inside the five-pixel margin, so stretching the middle does not thicken them.
    c.rect(1, 1, W - 2, 2, light);
}

void Sketch::icon() const {
    const std::string shape = e.str("shape", "circle");
    const Rgba fillC = col;
    // Most shapes take 90% of the shorter side to leave a margin. The star is also moved down a
    // little, because its lower tips reach only about 81% of its radius.
    const double s = std::min(W, H) * 0.9;
    if (shape == "circle")
        c.ellipse(W / 2, H / 2, s / 2, s / 2, fillC);
    else if (shape == "star")
        c.polygon(starShape(W / 2, H / 2 + s * 0.05, s / 2, s / 4.5, 5, 0), fillC);
    else if (shape == "heart")
        heartShape(c, W / 2, H / 2, s, fillC);
    else if (shape == "square")
        c.rect(W / 2 - s / 2, H / 2 - s / 2, s, s, fillC);
    else if (shape == "triangle")
        c.polygon({{W / 2, H / 2 - s / 2}, {W / 2 + s / 2, H / 2 + s / 2}, {W / 2 - s / 2, H / 2 + s / 2}},
                  fillC);
    else if (shape == "diamond")
        c.polygon({{W / 2, 0}, {W, H / 2}, {W / 2, H}, {0, H / 2}}, fillC);
    else if (shape == "cross") {
        c.line(W * 0.15, H * 0.15, W * 0.85, H * 0.85, s / 5, fillC);
        c.line(W * 0.85, H * 0.15, W * 0.15, H * 0.85, s / 5, fillC);
    } else if (shape == "speaker") {
        c.rect(W * 0.15, H * 0.35, W * 0.25, H * 0.3, fillC);
        c.polygon({{W * 0.4, H * 0.35}, {W * 0.65, H * 0.1}, {W * 0.65, H * 0.9}, {W * 0.4, H * 0.65}},
                  fillC);
        // With "waves" an arc pulses out of the cone's mouth; without it a red slash marks the
        // sound as off.
        if (e.has("waves"))
            c.ring(W * 0.65, H / 2, W * (0.2 + 0.1 * (index % 2)), H * 0.3, 1, fillC);
        else
            c.line(W * 0.72, H * 0.3, W * 0.95, H * 0.7, 1.5, Rgba::hex(0xFF4040));
    } else
        throw std::runtime_error("unknown icon shape " + shape + " in " + e.name);
    // These extras are independent and can be combined with any shape. The gauge groove comes last
    // so that neither ring nor outline covers it.
    if (e.has("ring")) c.ring(W / 2, H / 2, W / 2, H / 2, 1.5, fillC.shade(0.6));
    if (e.has("outline")) c.outline(dark);
    // A dark groove where a meter's one-pixel fill line runs (x 1, 2 px above the bottom), so the line shows.
    if (e.has("gauge")) c.rect(1, H - 2, W - 2, 1, black);
}

void Sketch::heart() const {
    if (e.has("outline")) {
        heartShape(c, W / 2, H / 2 + 0.5, std::min(W, H), white);
        // The hole is cut with a mask: a heart 4 pixels smaller goes on a scratch canvas, and each
        // pixel it covers is cleared here. What remains is a rim about two pixels wide.
        Canvas inner(e.w, e.h);
        heartShape(inner, W / 2, H / 2 + 0.5, std::min(W, H) - 4, white);
        for (int y = 0; y < e.h; ++y)
            for (int x = 0; x < e.w; ++x)
                if (inner.at(x, y).a) c.set(x, y, {0, 0, 0, 0});
    } else {
        // The same size and position as the hole in the outlined heart, so the full heart fits
        // exactly inside the empty one.
        heartShape(c, W / 2, H / 2 + 0.5, std::min(W, H) - 4, white);
    }
}

void Sketch::star() const {
    // "at" must hold at least two numbers, x then y; without it the star sits in the middle.
    const double cx = e.has("at") ? e.nums("at")[0] : W / 2, cy = e.has("at") ? e.nums("at")[1] : H / 2;
    const double s = e.num("size", std::min(W, H));
    c.polygon(starShape(cx, cy, s / 2, s / 4.5, 5, 0), dark);
    // A second star with smaller radii leaves the dark one showing as a rim.
    c.polygon(starShape(cx, cy, s / 2 - 1.5, s / 4.5 - 1, 5, 0), col);
}

void Sketch::arrow() const {
    if (dir == "up")
        c.polygon({{W / 2, 0},
                   {W, H * 0.5},
                   {W * 0.65, H * 0.5},
                   {W * 0.65, H},
                   {W * 0.35, H},
                   {W * 0.35, H * 0.5},
                   {0, H * 0.5}},
                  col);
    else
        c.polygon({{W / 2, H},
                   {W, H * 0.5},
                   {W * 0.65, H * 0.5},
                   {W * 0.65, 0},
                   {W * 0.35, 0},
                   {W * 0.35, H * 0.5},
                   {0, H * 0.5}},
                  col);
}

void Sketch::corner() const {
    // At least two pixels thick, plus one on odd frames, so the bracket pulses.
    const double th = std::max(2.0, std::min(W, H) / 4) + (index % 2);
    c.rect(0, 0, W, th, col);
    c.rect(0, 0, th, H, col);
    c.outline(dark);
}

void Sketch::warn() const {
    c.polygon({{W / 2, 0}, {W, H}, {0, H}}, dark);
    c.polygon({{W / 2, 2}, {W - 1.5, H - 1}, {1.5, H - 1}}, col);
    // Bar and dot are centred for any width: W 16 gives a left edge of 6.5 and a width of 3, whose
    // middle is 8.
    c.rect(W / 2 - 0.5 - W / 16, H * 0.35, 1 + W / 8, H * 0.35, black);
    c.rect(W / 2 - 0.5 - W / 16, H * 0.78, 1 + W / 8, std::max(1.0, H * 0.1), black);
}

void Sketch::cracks() const {
    const double cx = W * 0.6, cy = H * 0.4;
    for (int k = 0; k < 11; ++k) {
        // Eleven spokes about 0.57 radians apart, each turned by up to one radian more, so the
        // spacing looks irregular.
        const double a = k * 2 * kPi / 11 + hash01(k, 0, 5);
        double x = cx, y = cy;
        for (int seg = 0; seg < 6; ++seg) {
            // A segment is 12 to 32 pixels long and bends up to 0.4 radians from the spoke's own
            // angle a, not from the previous segment. Bends do not add up, so a crack keeps
            // heading outwards.
            const double len = 12 + 20 * hash01(k, seg, 7), aa = a + (hash01(seg, k, 8) - 0.5) * 0.8;
            c.line(x, y, x + std::cos(aa) * len, y + std::sin(aa) * len, 1.2, col.withAlpha(220));
            x += std::cos(aa) * len, y += std::sin(aa) * len;
        }
    }
    for (int k = 0; k < 3; ++k) c.ring(cx, cy, 10 + k * 18, 9 + k * 16, 1, col.withAlpha(150));
}

void Sketch::thunder() const {
    // Rises from the bottom centre (the pivot) to the top.
    double x = W / 2, y = H;
    const int steps = 5;
    for (int k = 0; k < steps; ++k) {
        // Joints stray up to 40% of W from the middle, so they stay between 10% and 90% of the
        // width. Both index and seed change per frame, so the bolt takes a new path each time.
        const double nx = W / 2 + (hash01(k, index, seed) - 0.5) * W * 0.8, ny = H - (k + 1) * H / steps;
        c.line(x, y, nx, ny, std::max(1.5, W / 6), col);
        c.line(x, y, nx, ny, 1, white);
        x = nx, y = ny;
    }
}

void Sketch::draw_text() const {
    // Only the backdrop is drawn here; the words come from the entry's label, which paint() adds
    // afterwards. Without "bg" and "wobble" the canvas is left as it was.
    if (e.has("bg")) roundRect(c, 0, 0, W, H, std::min(W, H) / 5, col);
    if (e.has("wobble")) c.rect(0, H * t, W, 1, white.withAlpha(90));
}

void Sketch::finger() const {
    // A long blade pointing down from its root: the tip is the dangerous end.
    c.rect(r.x0, r.y0, r.w(), r.h() - 12, dark);
    c.rect(r.x0 + 1, r.y0, r.w() - 2, r.h() - 12, col);
    c.polygon({{r.x0, r.y1 - 12}, {r.x1, r.y1 - 12}, {r.cx(), r.y1}}, dark);
    c.polygon({{r.x0 + 1.5, r.y1 - 12}, {r.x1 - 1.5, r.y1 - 12}, {r.cx(), r.y1 - 2}}, col);
    // Notches every 60 pixels, keeping 30 pixels free at both ends so that they stay off the tip.
    for (double y = r.y0 + 30; y < r.y1 - 30; y += 60) c.rect(r.x0 + 3, y, r.w() - 6, 2, dark);
    c.ellipse(r.cx(), r.y1 - 30, r.w() * 0.3, 10, light);
    if (anim == "bip" && index % 2) c.ellipse(r.cx(), r.y1 - 14, r.w() * 0.45, 10, Rgba::hex(0xFF3030, 200));
    // The stripe travels over the height less 20 pixels, so its 6 pixels do not slide past the
    // tip.
    if (anim == "shoot") c.rect(r.x0, r.y0 + (r.h() - 20) * t, r.w(), 6, white.withAlpha(160));
}

void Sketch::hand() const {
    // The fist (punch body) and the pointing finger (finger body) share the picture.
    double fist = anim == "finger"  ? 0
                  : anim == "punch" ? 1
                  : anim == "morph" ? t + 1.0 / n
                                    : 0.5 + 0.5 * wob;
    fist = std::clamp(fist, 0.0, 1.0);
    // The hand is laid out in fixed pixels and not in fractions of W and H, so it does not scale
    // with the entry's size.
    const double fx = 88, fy = 179;
    c.rect(fx - 22, 0, 44, fy - 30, dark);
    c.rect(fx - 21, 0, 42, fy - 30, col.shade(0.9));
    c.ellipse(fx, fy - 10, 30 + 20 * fist, 30 + 20 * fist, dark);
    c.ellipse(fx, fy - 10, 29 + 20 * fist, 29 + 20 * fist, col);
    // The finger disappears in one step once the fist passes the limit: in a four-frame "morph"
    // the first two frames show it and the last two do not.
    if (fist < 0.6) {
        // The pointing finger reaches the fingertip body below the palm.
        c.rect(fx - 10, fy - 30, 22, 38, dark);
        c.rect(fx - 9, fy - 30, 20, 38, col.shade(1.05));
        c.ellipse(fx + 1, fy + 7, 15, 15, dark);
        c.ellipse(fx + 1, fy + 7, 14, 14, col.shade(1.05));
        c.ellipse(fx + 1, fy + 14, 6, 4, light);
    }
    // The knuckle lines rise by the same 20 pixels that the fist gains in radius.
    for (int k = -1; k <= 1; ++k) c.rect(fx + k * 14 - 1, fy - 30 - 20 * fist, 2, 16, dark);
}

void Sketch::sky() const {
    // Here the index selects a layer and not a moment in time: 0 is the gradient with stars,
    // higher ones are hills.
    if (index == 0) {
        for (int y = 0; y < e.h; ++y) c.rect(0, y, W, 1, col.shade(0.5 + 0.7 * y / H));
        for (int k = 0; k < 40; ++k) c.rect(hash01(k, 0, 1) * W, hash01(k, 1, 1) * H * 0.6, 1, 1, white);
    } else {
        // The outline starts and ends on the bottom edge so that the hills form a closed shape. A
        // higher index lies lower, waves more and is brighter: layer 1 is centred at 0.65 H and
        // layer 2 at 0.75 H.
        Pts hills{{0, H}};
        for (int x = 0; x <= e.w; x += 10)
            hills.emplace_back(x, H * (0.55 + 0.1 * index) + std::sin(x * 0.05 + index * 2) * 12 * index);
        hills.emplace_back(W, H);
        c.polygon(hills, col.shade(0.3 + 0.2 * index));
    }
}

void Sketch::wave() const {
    // level is the share of the height left uncovered above the water. "in" lowers it from 1 as
    // the water rises, "out" raises it from 0, and otherwise it hovers between 2% and 8%.
    const double level = anim == "in" ? 1 - t : anim == "out" ? t : 0.05 + 0.03 * wob;
    const double top = H * level;
    for (int x = 0; x < e.w; ++x) {
        const double crest = top + std::sin(x * 0.12 + t * 6) * 4;
        c.rect(x, crest, 1, H - crest, col.withAlpha(200));
        c.rect(x, crest, 1, 3, white);
    }
}

void Sketch::gun() const {
    c.rect(r.x0, r.y0, r.w(), r.h(), dark);
    c.rect(r.x0 + 1, r.y0 + 1, r.w() - 2, r.h() - 2, col);
    // The light near the lower end shifts by one pixel on odd frames.
    c.rect(r.cx() - 1, r.y1 - 3 - (index % 2), 2, 2, light);
}

void Sketch::rat() const {
    // A spark-rat seen from above, nose down the screen: tail, round back, ears, pointed snout. Dashing
    // ("dash") it stretches and trails speed streaks.
    const bool dash = anim == "dash";
    const double cx = r.cx(), top = r.y0, bot = r.y1, w = r.w();
    // Dashing trades width for length: a box 10 wide and 20 high gives radii of 4 by 6 at rest and
    // 3 by 7.2 in a dash.
    const double bodyRy = (bot - top) * (dash ? 0.36 : 0.3), bodyCy = top + (bot - top) * 0.48;
    const double bodyRx = w * (dash ? 0.3 : 0.4);
    const Rgba grey = col.shade(0.7);
    // Drawn before the body so that the body hides its root. It ends at the top of the image, not
    // the top of the box.
    c.line(cx, bodyCy - bodyRy + 1, cx + w * 0.25, 0.5, 1, grey);  // tail
    c.ellipse(cx, bodyCy, bodyRx, bodyRy, grey);
    c.ellipse(cx, bodyCy, bodyRx - 1, bodyRy - 1, col);
    const double headY = bodyCy + bodyRy * 0.8;
    for (int k : {-1, 1}) c.ellipse(cx + k * bodyRx * 0.75, headY - 1, 2, 2, grey);  // ears
    c.polygon({{cx - bodyRx * 0.7, headY - 1}, {cx + bodyRx * 0.7, headY - 1}, {cx, bot}}, col);
    c.set(int(cx - 2), int(headY + 1), black);
    c.set(int(cx + 1), int(headY + 1), black);
    c.set(int(cx), int(bot - 1), Rgba::hex(0xFF8090));  // nose
    if (dash)
        for (int k : {-1, 1})
            c.line(cx + k * (bodyRx + 1.5), top + 1, cx + k * (bodyRx + 1.5), bodyCy, 1, light);
    else
        c.line(cx - 2, bodyCy - 2, cx + 2, bodyCy + 1, 1, light);  // a zig of its spark
}

void Sketch::squareBlast() const {
    // A square of fire over the body's circle: it flares up, burns at full size, then thins out and fades.
    const double grow = std::min(1.0, (index + 1.0) / (n * 0.25));
    const double fade = t > 0.7 ? 1 - (t - 0.7) / 0.3 : 1;
    // Clamped before the cast, because converting a double outside the range of a byte is
    // undefined.
    const auto a = std::uint8_t(std::clamp(255 * fade, 0.0, 255.0));
    const double half = m / 2 * grow;
    c.rect(r.cx() - half, r.cy() - half, 2 * half, 2 * half, col.shade(0.7).withAlpha(a));
    c.rect(r.cx() - half + 2, r.cy() - half + 2, 2 * half - 4, 2 * half - 4, col.withAlpha(a));
    for (int k = 0; k < 10; ++k) {
        // Swapping the first two hash arguments gives x and y different values from one seed. The
        // frame takes part too, so the sparks jump about.
        const double fx = r.cx() - half + hash01(k, index, seed) * 2 * half;
        const double fy = r.cy() - half + hash01(index, k, seed) * 2 * half;
        c.ellipse(fx, fy, 1 + 3 * grow, 1 + 3 * grow, Rgba::hex(0xFFE060).withAlpha(a));
    }
    // The white core is left out once the fade begins.
    if (t < 0.7) c.rect(r.cx() - half * 0.3, r.cy() - half * 0.3, half * 0.6, half * 0.6, white.withAlpha(a));
}

void Sketch::bomb() const {
    // A round bomb: dark shell, a glint and a red light that blinks (it stays round as it turns).
    c.ellipse(r.cx(), r.cy(), r.w() / 2, r.h() / 2, black);
    c.ellipse(r.cx(), r.cy(), r.w() / 2 - 1, r.h() / 2 - 1, col);
    c.ring(r.cx(), r.cy(), r.w() / 2 - 3, r.h() / 2 - 3, 1, col.shade(1.8));
    c.ellipse(r.cx() - r.w() * 0.2, r.cy() - r.h() * 0.2, r.w() * 0.1, r.h() * 0.08, white);
    c.ellipse(r.cx(), r.cy(), m * 0.16, m * 0.16, index % 2 ? Rgba::hex(0xFF2020) : Rgba::hex(0x701010));
}

using Style = void (Sketch::*)() const;

// The keys are the values an entry's "art" may take. A new style needs a member function in Sketch
// and a row here. "blob" has to stay, since paint() falls back to it when an entry names no art.
const std::map<std::string, Style, std::less<>> kStyles = {
    {"shadow", &Sketch::shadow},   {"dot", &Sketch::dot},        {"puff", &Sketch::puff},
    {"burst", &Sketch::burst},     {"hit", &Sketch::hit},        {"ring", &Sketch::ring},
    {"arc", &Sketch::arc},         {"ball", &Sketch::ball},      {"bolt", &Sketch::bolt},
    {"beam", &Sketch::beam},       {"robot", &Sketch::robot},    {"blob", &Sketch::blob},
    {"person", &Sketch::person},   {"disc", &Sketch::disc},      {"blade", &Sketch::blade},
    {"strip", &Sketch::strip},     {"prop", &Sketch::prop},      {"panel", &Sketch::panel},
    {"fill", &Sketch::fill},       {"slice9", &Sketch::slice9},  {"icon", &Sketch::icon},
    {"heart", &Sketch::heart},     {"star", &Sketch::star},      {"arrow", &Sketch::arrow},
    {"corner", &Sketch::corner},   {"warn", &Sketch::warn},      {"cracks", &Sketch::cracks},
    {"thunder", &Sketch::thunder}, {"text", &Sketch::draw_text}, {"finger", &Sketch::finger},
    {"hand", &Sketch::hand},       {"sky", &Sketch::sky},        {"wave", &Sketch::wave},
    {"gun", &Sketch::gun},         {"rat", &Sketch::rat},        {"squareblast", &Sketch::squareBlast},
    {"bomb", &Sketch::bomb},
};

}  // namespace

// The text renderer is kept for paint(), which calls it only for entries with a label.
Painter::Painter(TextRenderer text) : text_(std::move(text)) {}

Canvas Painter::paint(const Entry& e, int index, const std::optional<Box>& body) const {
    Canvas c(e.w, e.h);
    const std::string art = e.str("art", "blob");
    // The scenery painter draws straight on the canvas and returns whether it took the entry. If
    // it did, an art name missing from the table is no error, and only the label step below still
    // adds to the picture.
    const bool scenery = SceneryPainter::paint(c, e, index);
    const auto style = kStyles.find(art);
    if (!scenery && style == kStyles.end())
        throw std::runtime_error("unknown art style '" + art + "' for " + e.name);
    // At least one frame, so the division for t cannot be by zero.
    const int n = std::max(1, e.count());
    const double W = e.w, H = e.h, t = double(index) / n;
    // Read as hexadecimal, white when absent. Text with no leading hex digits reads as 0, which is
    // black.
    const Rgba col = Rgba::hex(std::uint32_t(std::strtoul(e.str("color", "FFFFFF").c_str(), nullptr, 16)));

    // Draw inside the body where one is given (so the picture matches what collides), else the whole image.
    Box r{0.5, 0.5, W - 0.5, H - 0.5};
    // Bodies under 3 pixels on a side are ignored, because styles take borders off the box and
    // would have nothing left to fill. Larger ones are cut to the image.
    if (body && body->w() >= 3 && body->h() >= 3)
        r = {std::max(0.0, body->x0), std::max(0.0, body->y0), std::min(W, body->x1), std::min(H, body->y1)};
    // Values are matched to fields by position, so this list must follow the order in which Sketch
    // declares them. Several neighbours share a type, and a swap would compile without complaint.
    const Sketch sketch{c,
                        e,
                        index,
                        n,
                        t,
                        W,
                        H,
                        col,
                        col.shade(0.45),
                        col.shade(1.5),
                        Rgba::hex(0xFFFFFF),
                        Rgba::hex(0x000000),
                        e.str("dir", "down"),
                        e.str("anim"),
                        nameSeed(e.name) + index * 17,
                        r,
                        std::min(r.w(), r.h()),
                        std::sin(2 * kPi * t)};
    if (!scenery) (sketch.*(style->second))();

    if (e.has("label")) {
        std::string text = e.str("label");
        // Underscores in the manifest stand for spaces: GAME_OVER is drawn as GAME OVER.
        std::replace(text.begin(), text.end(), '_', ' ');
        Canvas label = text_(text);
        label.outline(Rgba::hex(0x000000));
        // Centres the label to the nearest whole pixel: 31 pixels in a width of 64 leave 16.5,
        // which rounds to 17.
        const int lx = int(std::lround((W - label.width()) / 2)),
                  ly = int(std::lround((H - label.height()) / 2));
        // Only pixels with some alpha are copied, so the picture stays visible between the
        // letters.
        for (int y = 0; y < label.height(); ++y)
            for (int x = 0; x < label.width(); ++x)
                if (label.at(x, y).a) c.set(lx + x, ly + y, label.at(x, y));
    }
    return c;
}

}  // namespace assetgen
