#include "game/hud/HudText.hpp"

#include "game/FingerAssets.hpp"

namespace game {

HudText::HudText(double width, double height, std::string text, double size, std::uint32_t color,
                 HAlign hAlign, VAlign vAlign)
    : text_(std::move(text)), color_(color & 0xFFFFFF), width_(width), height_(height) {
    if (auto font = FingerAssets::getFont(std::string(FingerAssets::FONT))) {
        field_ = std::make_shared<eng::TextField>(width, height, text_, std::move(font), size, color_);
        field_->setHAlign(hAlign);
        field_->setVAlign(vAlign);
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
