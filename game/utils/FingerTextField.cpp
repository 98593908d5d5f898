/*
 * Wraps a bitmap-font text field in a sprite and keeps its own copy of the text, size and colour.
 * The setters store the value first and pass it on only if the field exists, so the getters answer
 * correctly even without the font.
 */
#include "game/utils/FingerTextField.hpp"

#include "engine/core/RecyclingAllocator.hpp"
#include "engine/display/TextField.hpp"
#include "game/FingerAssets.hpp"
#include "game/utils/ColorOperations.hpp"

namespace game {

FingerTextField::FingerTextField() : FingerTextField(Settings{}) {}

FingerTextField::FingerTextField(Settings settings)
    : text_(std::move(settings.text)),
      width_(settings.width),
      height_(settings.height),
      fontSize_(settings.fontSize),
      color_(settings.color & 0xFFFFFF) {
    tweenColorBegin = color_;
    if (auto font = FingerAssets::getFont(std::string(FingerAssets::FONT))) {
        field_ =
            eng::makeRecycled<eng::TextField>(width_, height_, text_, std::move(font), fontSize_, color_);
        field_->setHAlign(eng::TextField::HAlign::Center);
        field_->setVAlign(eng::TextField::VAlign::Center);
        addChild(field_);
    }
    // The box size is fixed at construction, so the pivot never needs to be worked out again.
    setPivotX(width_ / 2);
    setPivotY(height_ / 2);
}

void FingerTextField::setText(const std::string& text) {
    text_ = text;
    if (field_) field_->setText(text_);
}

void FingerTextField::setColor(std::uint32_t rgb) {
    color_ = rgb & 0xFFFFFF;
    if (field_) field_->setColor(color_);
}

void FingerTextField::setFontSize(double size) {
    fontSize_ = size;
    if (field_) field_->setSize(size);
}

// Replaces any colour given to setColor. tweenColorEnd is passed first because compose weighs its
// first colour by t: 0.25 shows a quarter of it.
void FingerTextField::setTweenColors(double t) {
    tweenColors_ = t;
    setColor(ColorOperations::compose(tweenColorEnd, tweenColorBegin, t));
}

}  // namespace game
