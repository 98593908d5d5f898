/*
 * Lays text out into lines, paints them into one bitmap and draws that as a texture, keeping each
 * result until a setter spoils it. Two flags drive this: laidOut_ covers the lines and their
 * widths, painted_ covers the texture. Setters that affect wrapping or measuring clear both
 * through changed(), while colour, alignment and height clear only painted_. The work is done
 * lazily, by the size getters for layout and by drawSelf for painting.
 */
#include "engine/device/OverlayText.hpp"

#include <algorithm>
#include <cmath>

#include "engine/device/SystemFont.hpp"
#include "engine/display/Renderer.hpp"
#include "engine/display/Texture.hpp"

namespace eng {

OverlayText::OverlayText(std::string text, std::string font, double size, std::uint32_t rgb)
    : text_(std::move(text)), font_(std::move(font)), size_(size), color_(rgb & 0xFFFFFF) {}

void OverlayText::changed() {
    laidOut_ = false;
    painted_ = false;
}

// Texts are set every frame: an unchanged value keeps the drawn pixels.
void OverlayText::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}

void OverlayText::setFont(std::string font) {
    if (font == font_) return;
    font_ = std::move(font);
    changed();
}

void OverlayText::setSize(double px) {
    if (px == size_) return;
    size_ = px;
    changed();
}

void OverlayText::setBold(bool on) {
    if (on == bold_) return;
    bold_ = on;
    changed();
}

void OverlayText::setColor(std::uint32_t rgb) {
    // Masked before the comparison, so a value differing only in its top byte does not cause a
    // repaint.
    rgb &= 0xFFFFFF;
    if (rgb == color_) return;
    color_ = rgb;
    painted_ = false;
}

void OverlayText::setAlign(Align a) {
    if (a == align_) return;
    align_ = a;
    painted_ = false;
}

void OverlayText::setVerticalAlign(VerticalAlign a) {
    if (a == verticalAlign_) return;
    verticalAlign_ = a;
    painted_ = false;
}

void OverlayText::setWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    changed();
}

void OverlayText::setMargins(double left, double right) {
    if (left == leftMargin_ && right == rightMargin_) return;
    leftMargin_ = left;
    rightMargin_ = right;
    changed();
}

void OverlayText::setWidth(double w) {
    if (w == boxWidth_) return;
    boxWidth_ = w;
    // The width feeds the wrapping, so the lines must be rebuilt; the height only moves them, so
    // setHeight spares the layout.
    changed();
}

void OverlayText::setHeight(double h) {
    // The flag is tested too, so the first call counts even if its value equals the stored height;
    // from then on height() can use the box instead of the text.
    if (heightSet_ && h == boxHeight_) return;
    boxHeight_ = h;
    heightSet_ = true;
    painted_ = false;
}

void OverlayText::setBoxSize(double w, double h) {
    setWidth(w);
    setHeight(h);
}

void OverlayText::setAutoHeight(bool on) {
    if (on == autoHeight_) return;
    autoHeight_ = on;
    painted_ = false;
}

void OverlayText::setBackground(bool on, std::uint32_t rgb) {
    // The background is filled directly at each draw and is not part of the texture, so no flag
    // needs clearing.
    background_ = on;
    backgroundColor_ = rgb & 0xFFFFFF;
}

void OverlayText::layout() const {
    if (laidOut_) return;
    // Set before the early return, so a missing font or empty text is not tried again on each
    // call. Both cases leave no lines and a line height of 0.
    laidOut_ = true;
    lines_.clear();
    lineWidths_.clear();
    lineHeight_ = 0;
    fontFace_ = SystemFont::get(font_, size_, bold_);
    if (!fontFace_ || text_.empty()) return;
    // A box of 200 with margins of 10 and 10 wraps at 180. Margins wider than the box still leave
    // 1, since 0 is the value passed when wrapping is off or the box has no width.
    const double wrapWidth =
        wordWrap_ && boxWidth_ > 0 ? std::max(1.0, boxWidth_ - leftMargin_ - rightMargin_) : 0;
    lines_ = fontFace_->wrap(text_, wrapWidth);
    // Kept index for index with lines_; paint relies on that to align each line.
    for (const auto& line : lines_) lineWidths_.push_back(fontFace_->measure(line));
    lineHeight_ = fontFace_->lineHeight();
}

const std::vector<std::string>& OverlayText::lines() const {
    layout();
    return lines_;
}

double OverlayText::textHeight() const {
    layout();
    return static_cast<double>(lines_.size()) * lineHeight_;
}

double OverlayText::width() const {
    // A width of 0 or less means no fixed box: the widest line plus the margins decides.
    if (boxWidth_ > 0) return boxWidth_;
    layout();
    const int widest = lineWidths_.empty() ? 0 : *std::max_element(lineWidths_.begin(), lineWidths_.end());
    return widest + leftMargin_ + rightMargin_;
}

double OverlayText::height() const {
    return heightSet_ && !autoHeight_ ? boxHeight_ : textHeight();
}

Bitmap OverlayText::paint() const {
    layout();
    const int w = static_cast<int>(std::lround(width())), h = static_cast<int>(std::lround(height()));
    // Having no lines also covers a missing font, so fontFace_ is not null in the loop below.
    if (w <= 0 || h <= 0 || lines_.empty()) return {};
    Bitmap canvas(w, h);
    const double used = textHeight();
    double top = 0;
    // Text of 20 in a height of 40 starts at 10. Text of 30 in a height of 20 starts at -5, and
    // the pixel loops then cut it evenly at both ends.
    if (verticalAlign_ == VerticalAlign::Middle) top = (h - used) / 2;
    if (verticalAlign_ == VerticalAlign::Bottom) top = h - used;
    const double left = leftMargin_, room = w - leftMargin_ - rightMargin_;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Bitmap glyphs = fontFace_->render(lines_[i], color_);
        if (glyphs.empty()) continue;
        double x = left;
        // With a width of 200, margins of 10 and a line of 100, room is 180 and x is 10 + 40 = 50.
        if (align_ == Align::Center) x = left + (room - lineWidths_[i]) / 2;
        if (align_ == Align::Right) x = w - rightMargin_ - lineWidths_[i];
        const int ox = static_cast<int>(std::lround(x));
        // Rounded from the full offset for each line, so rounding errors do not add up down the
        // text.
        const int oy = static_cast<int>(std::lround(top + static_cast<double>(i) * lineHeight_));
        // One colour throughout: overlapping lines keep the stronger coverage.
        for (int y = std::max(0, -oy); y < glyphs.height() && oy + y < h; ++y) {
            for (int gx = std::max(0, -ox); gx < glyphs.width() && ox + gx < w; ++gx) {
                const std::uint32_t src = glyphs.pixel(gx, y);
                if ((src & 0xFF) > (canvas.pixel(ox + gx, oy + y) & 0xFF))
                    canvas.setPixel(ox + gx, oy + y, src);
            }
        }
    }
    return canvas;
}

void OverlayText::drawSelf(Renderer& renderer, double gx, double gy, double alpha) {
    const double w = width(), h = height();
    if (background_ && w > 0 && h > 0) renderer.fillRect({gx, gy, w, h}, backgroundColor_, alpha);
    if (!painted_) {
        // Set even when the canvas turns out empty, so blank text is not painted again on every
        // draw.
        painted_ = true;
        const Bitmap canvas = paint();
        texture_ =
            canvas.empty() ? nullptr : renderer.makeTexture(canvas.width(), canvas.height(), canvas.data());
        ++rasterizations_;
    }
    // A blank text ends here, after its background has been drawn.
    if (!texture_) return;
    // Whole device px, so the glyphs are not resampled.
    const Rect box{std::round(gx), std::round(gy), texture_->width(), texture_->height()};
    renderer.drawTexture(*texture_, box, alpha);
}

}  // namespace eng
