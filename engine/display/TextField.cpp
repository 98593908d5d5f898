#include "engine/display/TextField.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/display/BitmapFont.hpp"
#include "engine/display/Renderer.hpp"

namespace eng {

namespace {

// UTF-8 to code points; a broken byte reads as itself.
std::vector<std::uint32_t> decode(const std::string& s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (i + extra >= s.size()) extra = 0;
        std::uint32_t cp = extra ? c & (0x3F >> extra) : c;
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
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

TextField::TextField(double width, double height, std::string text, std::shared_ptr<BitmapFont> font,
                     double size, std::uint32_t color)
    : w_(width), h_(height), text_(std::move(text)), font_(std::move(font)), color_(color & 0xFFFFFF) {
    if (!font_) throw std::invalid_argument("TextField needs a font");
    size_ = size > 0 ? size : font_->size();
}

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
const std::vector<TextField::PlacedGlyph>& TextField::glyphs() const {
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
    bool fits = true;
    double size = size_;
    Layout l = layoutAt(size, fits);
    // Shrink a point at a time (finer below 1) until it fits.
    while (autoScale_ && !fits && size > 0.05) {
        size = size > 1.5 ? size - 1 : size * 0.8;
        l = layoutAt(size, fits);
    }
    layout_ = std::move(l);
    dirty_ = false;
}

TextField::Layout TextField::layoutAt(double size, bool& fits) const {
    const BitmapFont& f = *font_;
    const double scale = size / f.size();
    const double boxW = w_ / scale, boxH = h_ / scale;  // font units

    std::vector<std::vector<Char>> lines(1);
    double penX = 0;
    int lastSpace = -1;
    auto place = [&](std::vector<Char>& line, const Char& c) {
        if (!line.empty()) penX += f.kerning(line.back().cp, c.cp);
        line.push_back({c.cp, c.glyph, penX});
        penX += c.glyph->xAdvance;
    };
    for (std::uint32_t cp : decode(text_)) {
        if (cp == '\n') {
            lines.emplace_back();
            penX = 0;
            lastSpace = -1;
            continue;
        }
        const BitmapFont::Glyph* g = f.glyph(cp);
        if (!g) continue;  // a glyph the font lacks is skipped
        std::vector<Char>* line = &lines.back();
        const double kern = line->empty() ? 0 : f.kerning(line->back().cp, cp);
        const bool overflow = penX + kern + g->xOffset + g->width > boxW;
        if (wordWrap_ && !isSpace(cp) && overflow && !line->empty()) {
            std::vector<Char> tail;
            if (lastSpace >= 0) {
                tail.assign(line->begin() + lastSpace + 1, line->end());
                line->resize(static_cast<std::size_t>(lastSpace));
            }
            lines.emplace_back();
            line = &lines.back();
            penX = 0;
            lastSpace = -1;
            for (const Char& t : tail) place(*line, t);
        }
        if (isSpace(cp)) lastSpace = static_cast<int>(line->size());
        place(*line, {cp, g, 0});
    }

    // Line widths without trailing spaces.
    std::vector<double> widths;
    for (const auto& line : lines) {
        double w = 0;
        for (const Char& c : line)
            if (!isSpace(c.cp)) w = std::max(w, c.x + c.glyph->xOffset + c.glyph->width);
        widths.push_back(w);
    }
    const double textH = static_cast<double>(lines.size()) * f.lineHeight();
    fits = textH <= boxH + 1e-9;
    for (double w : widths) fits = fits && w <= boxW + 1e-9;

    Layout out;
    out.size = size;
    out.lines = lines.size();
    const double top = vAlign_ == VAlign::Top      ? 0
                       : vAlign_ == VAlign::Center ? (boxH - textH) / 2
                                                   : boxH - textH;
    bool any = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double left = hAlign_ == HAlign::Left     ? 0
                            : hAlign_ == HAlign::Center ? (boxW - widths[i]) / 2
                                                        : boxW - widths[i];
        const double lineY = top + static_cast<double>(i) * f.lineHeight();
        for (const Char& c : lines[i]) {
            if (c.glyph->width <= 0 || c.glyph->height <= 0) continue;
            const Rect r{(left + c.x + c.glyph->xOffset) * scale, (lineY + c.glyph->yOffset) * scale,
                         c.glyph->width * scale, c.glyph->height * scale};
            out.glyphs.push_back({c.glyph->texture.get(), r});
            out.bounds = any ? out.bounds.united(r) : r;
            any = true;
        }
    }
    if (!any) {
        const double ax = hAlign_ == HAlign::Left ? 0 : hAlign_ == HAlign::Center ? w_ / 2 : w_;
        const double ay = vAlign_ == VAlign::Top ? 0 : vAlign_ == VAlign::Center ? h_ / 2 : h_;
        out.bounds = {ax, ay, 0, 0};
    }
    return out;
}

void TextField::render(Renderer& renderer, const RenderState& parentState) {
    const RenderState s = childState(parentState);
    if (s.alpha <= 0) return;
    ensureLayout();
    const std::uint32_t c = multiplyRgb(color_, s.tint);
    const Matrix& m = s.matrix;
    for (const PlacedGlyph& g : layout_.glyphs) {
        const Rect& r = g.rect;
        renderer.drawQuad(g.texture,
                          {m.apply({r.x, r.y}), m.apply({r.right(), r.y}), m.apply({r.right(), r.bottom()}),
                           m.apply({r.x, r.bottom()})},
                          {c, c, c, c}, s.alpha, s.blendMode);
    }
}

}  // namespace eng
