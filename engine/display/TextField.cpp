/*
 * Lays text out in a box with a bitmap font and draws it as one quad per visible glyph. A setter
 * that changes something calls touch(), and the getters and render all pass through ensureLayout,
 * which works only while the layout is dirty. That runs layoutAt at the wanted size and, with auto
 * scale, at smaller ones. layoutAt breaks the text into lines in font units, using lists shared by
 * all fields, then writes aligned and scaled rectangles into the field's own layout.
 */
#include "engine/display/TextField.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/display/BitmapFont.hpp"
#include "engine/display/Renderer.hpp"

namespace eng {

namespace {

// UTF-8 to code points into out; a broken byte reads as itself.
void decode(const std::string& s, std::vector<std::uint32_t>& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the number of bytes that follow, and the mask below keeps its
        // payload bits: E2 82 AC has two more, starts as 2, becomes 0x82 and ends as 0x20AC.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // A sequence cut off by the end of the string falls back to its lead byte, which keeps the
        // reads below in range.
        if (i + extra >= s.size()) extra = 0;
        std::uint32_t cp = extra ? c & (0x3F >> extra) : c;
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += 1 + extra;
    }
}

bool isSpace(std::uint32_t cp) {
    return cp == ' ' || cp == '\t';
}

struct Char {
    std::uint32_t cp;
    const BitmapFont::Glyph* glyph;
    double x;  // pen position, font units
};

}  // namespace

// Holds nothing between layouts: each list is refilled before it is read.
struct TextField::Scratch {
    std::vector<std::uint32_t> cps;
    /// Every line's characters, one after the other; a line runs from its start to the next one's.
    std::vector<Char> chars;
    std::vector<std::size_t> lineStarts;
    std::vector<double> widths;
    // The word being carried to the next line, copied out because its place in chars is cut off
    // before it is set again.
    std::vector<Char> tail;
};

// One set of working lists for every field (a layout runs to its end before another starts), so a new field
// lays out into lists already grown. Never freed: a field may lay out while statics are torn down.
TextField::Scratch& TextField::sharedScratch() {
    static auto* scratch = new Scratch();
    return *scratch;
}

TextField::TextField(double width, double height, std::string text, std::shared_ptr<BitmapFont> font,
                     double size, std::uint32_t color)
    : w_(width), h_(height), text_(std::move(text)), font_(std::move(font)), color_(color & 0xFFFFFF) {
    if (!font_) throw std::invalid_argument("TextField needs a font");
    // A size of zero or less means the font's own size.
    size_ = size > 0 ? size : font_->size();
}

TextField::~TextField() = default;

// The comma puts touch() under the condition too, here and in the setters below, so setting an
// equal value costs no new layout.
void TextField::setText(const std::string& text) {
    if (text != text_) text_ = text, touch();
}
void TextField::setFont(std::shared_ptr<BitmapFont> font) {
    if (!font) throw std::invalid_argument("TextField needs a font");
    if (font != font_) font_ = std::move(font), touch();
}
void TextField::setSize(double size) {
    if (size != size_) size_ = size, touch();
}
void TextField::setHAlign(HAlign a) {
    if (a != hAlign_) hAlign_ = a, touch();
}
void TextField::setVAlign(VAlign a) {
    if (a != vAlign_) vAlign_ = a, touch();
}
void TextField::setWordWrap(bool on) {
    if (on != wordWrap_) wordWrap_ = on, touch();
}
void TextField::setAutoScale(bool on) {
    if (on != autoScale_) autoScale_ = on, touch();
}
void TextField::setBoxSize(double width, double height) {
    if (width != w_ || height != h_) w_ = width, h_ = height, touch();
}

double TextField::effectiveSize() const {
    ensureLayout();
    return layout_.size;
}
Rect TextField::textBounds() const {
    ensureLayout();
    return layout_.bounds;
}
const TextField::Glyphs& TextField::glyphs() const {
    ensureLayout();
    return layout_.glyphs;
}
std::size_t TextField::numLines() const {
    ensureLayout();
    return layout_.lines;
}

void TextField::ensureLayout() const {
    if (!dirty_) return;
    ++layoutCount_;
    double size = size_;
    bool fits = layoutAt(size);
    // Shrink a point at a time (finer below 1) until it fits.
    while (autoScale_ && !fits && size > 0.05) {
        // From 3 the sizes tried are 2, 1, 0.8, 0.64 and so on. Taking a whole point off only
        // above 1.5 keeps the size positive.
        size = size > 1.5 ? size - 1 : size * 0.8;
        fits = layoutAt(size);
    }
    // The last layout tried stays, even when the text still did not fit.
    dirty_ = false;
}

// Overwrites layout_ whether or not the text fits, and returns which it was. Dividing the box by
// the scale lets all measuring use the font's own numbers: at size 16 with a font of size 32, a
// box 100 wide is 200 units.
bool TextField::layoutAt(double size) const {
    const BitmapFont& f = *font_;
    const double scale = size / f.size();
    const double boxW = w_ / scale, boxH = h_ / scale;  // font units
    Scratch& k = sharedScratch();
    auto& chars = k.chars;
    auto& starts = k.lineStarts;
    chars.clear();
    // There is at least one line from the start, so starts.back() is valid and empty text counts
    // as one line.
    starts.assign(1, 0);

    double penX = 0;
    int lastSpace = -1;  // within the current line
    const auto lineEmpty = [&] { return chars.size() == starts.back(); };
    // Works out the pen position afresh and ignores the x passed in, so it serves carried
    // characters as well as new ones. Kerning applies only within a line.
    auto place = [&](const Char& c) {
        if (!lineEmpty()) penX += f.kerning(chars.back().cp, c.cp);
        chars.push_back({c.cp, c.glyph, penX});
        penX += c.glyph->xAdvance;
    };
    decode(text_, k.cps);
    for (std::uint32_t cp : k.cps) {
        if (cp == '\n') {
            starts.push_back(chars.size());
            penX = 0;
            lastSpace = -1;
            continue;
        }
        const BitmapFont::Glyph* g = f.glyph(cp);
        if (!g) continue;  // a glyph the font lacks is skipped
        // The same kerning that place would add, needed here to test the glyph's right edge before
        // it is placed.
        const double kern = lineEmpty() ? 0 : f.kerning(chars.back().cp, cp);
        const bool overflow = penX + kern + g->xOffset + g->width > boxW;
        // Spaces may hang over the edge, since they do not count in the line width. A glyph wider
        // than the box stays on an empty line; breaking there would only add a blank one.
        if (wordWrap_ && !isSpace(cp) && overflow && !lineEmpty()) {
            // The word after the last space moves to a new line; the space goes.
            k.tail.clear();
            if (lastSpace >= 0) {
                // With "ab cd" overflowing at d, lastSpace is 2: c goes to the tail, the line is
                // cut to "ab", and the next one starts with c before d is placed. Without a space
                // the tail is empty and the word breaks right here.
                const std::size_t space = starts.back() + static_cast<std::size_t>(lastSpace);
                k.tail.assign(chars.begin() + static_cast<std::ptrdiff_t>(space) + 1, chars.end());
                chars.resize(space);
            }
            starts.push_back(chars.size());
            penX = 0;
            lastSpace = -1;
            for (const Char& t : k.tail) place(t);
        }
        // Noted before placing, when the line's length is still the index the space will get.
        if (isSpace(cp)) lastSpace = static_cast<int>(chars.size() - starts.back());
        place({cp, g, 0});
    }
    const std::size_t lineCount = starts.size();
    const auto lineEnd = [&](std::size_t i) { return i + 1 < lineCount ? starts[i + 1] : chars.size(); };

    // Line widths without trailing spaces.
    k.widths.assign(lineCount, 0);
    for (std::size_t i = 0; i < lineCount; ++i)
        for (std::size_t c = starts[i]; c < lineEnd(i); ++c)
            if (!isSpace(chars[c].cp))
                k.widths[i] =
                    std::max(k.widths[i], chars[c].x + chars[c].glyph->xOffset + chars[c].glyph->width);
    const double textH = static_cast<double>(lineCount) * f.lineHeight();
    // The small allowance keeps rounding in the divisions by scale from rejecting text that fills
    // the box exactly.
    bool fits = textH <= boxH + 1e-9;
    for (double w : k.widths) fits = fits && w <= boxW + 1e-9;

    Layout& out = layout_;
    out.glyphs.clear();
    out.glyphs.reserve(chars.size());
    out.bounds = {};
    out.size = size;
    out.lines = lineCount;
    // Text taller than the box gets a negative top when centred or set to the bottom: 120 units in
    // a box of 100 start at -10 when centred.
    const double top = vAlign_ == VAlign::Top      ? 0
                       : vAlign_ == VAlign::Center ? (boxH - textH) / 2
                                                   : boxH - textH;
    bool any = false;
    for (std::size_t i = 0; i < lineCount; ++i) {
        const double left = hAlign_ == HAlign::Left     ? 0
                            : hAlign_ == HAlign::Center ? (boxW - k.widths[i]) / 2
                                                        : boxW - k.widths[i];
        const double lineY = top + static_cast<double>(i) * f.lineHeight();
        for (std::size_t c = starts[i]; c < lineEnd(i); ++c) {
            const Char& ch = chars[c];
            // Glyphs without area, such as a blank space, have moved the pen already and need no
            // quad.
            if (ch.glyph->width <= 0 || ch.glyph->height <= 0) continue;
            const Rect r{(left + ch.x + ch.glyph->xOffset) * scale, (lineY + ch.glyph->yOffset) * scale,
                         ch.glyph->width * scale, ch.glyph->height * scale};
            // A plain pointer to a texture held by the font's glyph, so the list must be laid out
            // again before use once font_ changes.
            out.glyphs.push_back({ch.glyph->texture.get(), r});
            out.bounds = any ? out.bounds.united(r) : r;
            any = true;
        }
    }
    // With nothing visible the bounds become a point where the text would be anchored: (100, 25)
    // for a centred field of 200 x 50.
    if (!any) {
        const double ax = hAlign_ == HAlign::Left ? 0 : hAlign_ == HAlign::Center ? w_ / 2 : w_;
        const double ay = vAlign_ == VAlign::Top ? 0 : vAlign_ == VAlign::Center ? h_ / 2 : h_;
        out.bounds = {ax, ay, 0, 0};
    }
    return fits;
}

DisplayObject::Extent TextField::drawnExtent() const {
    ensureLayout();
    // That anchor point is not reported, as nothing is drawn there.
    if (layout_.glyphs.empty()) return {};
    return {.box = layout_.bounds, .any = true};
}

void TextField::render(Renderer& renderer, const RenderState& parentState) {
    const RenderState s = childState(parentState);
    if (s.alpha <= 0) return;
    ensureLayout();
    const std::uint32_t c = multiplyRgb(color_, s.tint);
    const Matrix& m = s.matrix;
    // Each corner goes through the matrix by itself, clockwise from the top left, so turned and
    // sheared fields keep their shape.
    for (const PlacedGlyph& g : layout_.glyphs) {
        const Rect& r = g.rect;
        renderer.drawQuad(g.texture,
                          {m.apply({r.x, r.y}), m.apply({r.right(), r.y}), m.apply({r.right(), r.bottom()}),
                           m.apply({r.x, r.bottom()})},
                          {c, c, c, c}, s.alpha, s.blendMode);
    }
}

}  // namespace eng
