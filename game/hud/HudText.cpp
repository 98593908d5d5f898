/*
 * Keeps the text and colour in its own members and copies each change into a text field, which
 * exists only if the font was found during construction. Both setters therefore work without a
 * field.
 */
#include "game/hud/HudText.hpp"

#include "game/FingerAssets.hpp"

namespace game {

HudText::HudText(Settings settings)
    : text_(std::move(settings.text)),
      color_(settings.color & 0xFFFFFF),
      width_(settings.width),
      height_(settings.height) {
    // Uses text_, because settings.text has already been moved from here.
    if (auto font = FingerAssets::getFont(std::string(FingerAssets::FONT))) {
        field_ =
            std::make_shared<eng::TextField>(width_, height_, text_, std::move(font), settings.size, color_);
        field_->setHAlign(settings.hAlign);
        field_->setVAlign(settings.vAlign);
        field_->setWordWrap(false);
        field_->setAutoScale(true);
        field_->setTouchable(false);
        addChild(field_);
    }
    setTouchable(false);
}

void HudText::setText(const std::string& text) {
    text_ = text;
    if (field_) field_->setText(text_);
}

void HudText::setColor(std::uint32_t rgb) {
    color_ = rgb & 0xFFFFFF;
    if (field_) field_->setColor(color_);
}

}  // namespace game
