/*
 * Draws its text through one TextField child, which rebuild makes, updates or, without a font,
 * drops. With both box sides given, the field takes them as they are. Otherwise rebuild lays the
 * text out in a large box, measures it, and sets the open side to the result.
 */
#include "engine/ui/Label.hpp"

#include "engine/display/BitmapFont.hpp"

namespace eng {

namespace {
constexpr double kMeasureBox = 4096;
}

Label::Label(std::string text, TextFormat format, double width, double height)
    : text_(std::move(text)), format_(std::move(format)), boxW_(width), boxH_(height) {
    setTouchable(false);
    rebuild();
}

void Label::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    rebuild();
}

void Label::setFormat(TextFormat format) {
    format_ = std::move(format);
    rebuild();
}

void Label::setBoxSize(double width, double height) {
    boxW_ = width, boxH_ = height;
    rebuild();
}

void Label::rebuild() {
    if (!format_.font) {
        if (field_) removeChild(*field_);
        field_.reset();
        return;
    }
    if (!field_) {
        field_ = std::make_shared<TextField>(1, 1, text_, format_.font, format_.size, format_.color);
        field_->setTouchable(false);
        addChild(field_);
    }
    field_->setText(text_);
    format_.applyTo(*field_);
    if (boxW_ > 0 && boxH_ > 0) {
        field_->setBoxSize(boxW_, boxH_);
        return;
    }
    // Measure unwrapped (or wrapped at the given width), then shrink the box to the text.
    field_->setBoxSize(boxW_ > 0 ? boxW_ : kMeasureBox, boxH_ > 0 ? boxH_ : kMeasureBox);
    // Measuring changes wrapping and alignment, so the format's values are kept here and put back
    // before the final sizing.
    const bool wrap = field_->wordWrap();
    field_->setWordWrap(boxW_ > 0);
    const TextField::HAlign h = field_->hAlign();
    const TextField::VAlign v = field_->vAlign();
    // Text 100 wide centred in a 4096 box would end at 2098, so its right edge gives the width
    // only when left aligned.
    field_->setHAlign(TextField::HAlign::Left);
    field_->setVAlign(TextField::VAlign::Top);
    const Rect t = field_->textBounds();
    const BitmapFont& f = *format_.font;
    const double lines = static_cast<double>(field_->numLines());
    // Two lines of height 20 in a size 16 font, drawn at size 8, give 20.
    const double textH = lines * f.lineHeight() * field_->effectiveSize() / f.size();
    field_->setHAlign(h);
    field_->setVAlign(v);
    field_->setWordWrap(wrap);
    field_->setBoxSize(boxW_ > 0 ? boxW_ : t.right(), boxH_ > 0 ? boxH_ : textH);
}

}  // namespace eng
