/*
 * Shows a heart and a counted number that run on separate time sources: the constructor hands the
 * heart's growth to a game clock tween, while update advances the number by the time it is given.
 * The two can therefore drift apart when the game clock runs at another rate.
 */
#include "game/hud/LifeBarResultsScreen.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Clock.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/TextField.hpp"
#include "game/CustomRenderer.hpp"
#include "game/hud/HUD.hpp"
#include "game/utils/FingerTextField.hpp"

namespace game {

namespace {

std::shared_ptr<eng::Image> centred(const std::string& texture) {
    auto image = HUD::imageOrEmpty(texture);
    image->setPivotX(image->width() / 2);
    image->setPivotY(image->height() / 2);
    image->setTouchable(false);
    return image;
}

}  // namespace

LifeBarResultsScreen::LifeBarResultsScreen(double width, const std::string& fillTexture,
                                           const std::string& borderTexture, std::uint32_t color,
                                           int lifeAmount)
    : lifeAmountMax_(lifeAmount) {
    border_ = centred(borderTexture);
    // Measured before the border is scaled, hence the explicit factor.
    const double heartHalfWidth = border_->width() / 2 * HEART_SCALE;
    border_->setTint(0x000000);
    border_->setScale(HEART_SCALE);
    fill_ = centred(fillTexture);
    fill_->setTint(color);
    fill_->setScale(0);
    text_ = std::make_shared<FingerTextField>(FingerTextField::Settings{
        .text = " x 0", .width = width, .height = TEXT_HEIGHT, .fontSize = TEXT_SIZE});
    // With the pivot on the right edge, the box spans -width to 0 and the jolt grows leftward.
    text_->setPivotX(width);
    if (auto* field = text_->field()) field->setHAlign(eng::TextField::HAlign::Right);
    // The heart to the left of the text as it first reads.
    double textLeft = -width / 2;
    // Converts from field coordinates: in a box 100 wide, text starting at 70 lies at -30. Without
    // a field, the middle of the box serves instead.
    if (auto* field = text_->field()) textLeft = field->textBounds().x - width;
    const double heartX = textLeft - HEART_GAP - heartHalfWidth;
    border_->setX(heartX);
    fill_->setX(heartX);
    addChild(border_);
    addChild(fill_);
    addChild(text_);
    setTouchable(false);

    numAuxMultiplier_ = 0;
    auto* f = fill_.get();
    auto grow = CustomRenderer::instance().gameClock().tween(fill_, FILL_TIME, "easeOut");
    grow->fromTo([f](double v) { f->setScale(v); }, 0, HEART_SCALE);
    grow->setDelay(FILL_DELAY);
}

LifeBarResultsScreen::~LifeBarResultsScreen() = default;

void LifeBarResultsScreen::update(double timeDelta) {
    numAuxMultiplier_ = std::min(1.0, numAuxMultiplier_ + COUNT_RATE * timeDelta);
    // Rounding down holds back the full number until progress reaches 1: with 3 lives, half
    // progress gives 1.5 and shows 1.
    const int count = static_cast<int>(std::floor(lifeAmountMax_ * numAuxMultiplier_));
    // With zero lives the count never changes, so the initial text stays and no jolt occurs.
    if (count != lifeAmountNow_) {
        lifeAmountNow_ = count;
        text_->setText(" x " + std::to_string(count));
        text_->setScale(JOLT_SCALE);
    }
    // The extra 0.05 of scale is gone after a third of a second.
    if (text_->scaleX() > 1)
        text_->setScale(std::max(1.0, text_->scaleX() - JOLT_SHRINK * timeDelta));
    else
        text_->setScale(1);
}

}  // namespace game
