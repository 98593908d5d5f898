/*
 * Draws a framed bar that stays blank until appear() is called, then fades in and moves its fill
 * towards the stored life ratio. setLifeRatio only records the target; update() does all the
 * movement.
 */
#include "game/hud/BossBar.hpp"

#include <algorithm>

#include "engine/display/Quad.hpp"

namespace game {

BossBar::BossBar(double fillWidth, double fillHeight) {
    border_ = std::make_shared<eng::Quad>(fillWidth + 2, fillHeight + 2, 0x000000);
    border_->setAlpha(0);
    addChild(border_);
    fill_ = std::make_shared<eng::Quad>(fillWidth, fillHeight, 0xFFFFFF);
    fill_->setAlpha(0);
    // Pivoted at its bottom centre, 1 px inside the frame's bottom edge: it grows upward.
    fill_->setPivotX(fillWidth / 2);
    fill_->setPivotY(fillHeight);
    fill_->setPosition(1 + fillWidth / 2, 1 + fillHeight);
    fill_->setScaleY(0);
    addChild(fill_);
    setTouchable(false);
}

void BossBar::appear(double duration) {
    appearing_ = true;
    // The duration is a divisor, so it must be above zero. With 0.5 the velocity is 2 and each
    // update adds 0.666 opacity, so the second one reaches full.
    appearVelocity_ = 1 / duration;
}

void BossBar::setLifeRatio(double ratio) {
    lifeRatio_ = std::clamp(ratio, 0.0, 1.0);
}

void BossBar::setFillColor(std::uint32_t rgb) {
    fill_->setColor(rgb);
}

void BossBar::update(double dt) {
    if (!appearing_) {
        fill_->setScaleY(0);
        border_->setAlpha(0);
        fill_->setAlpha(0);
        return;
    }
    if (border_->alpha() < 1) {
        border_->setAlpha(border_->alpha() + APPEAR_STEP * appearVelocity_);
        fill_->setAlpha(border_->alpha());
    }
    if (border_->alpha() > FILL_FROM_ALPHA) {
        const double now = fill_->scaleY();
        // Limits the move in both directions: with dt 0.1, a fill at 0.2 heading for 1 goes to
        // 0.3.
        const double step = std::clamp(lifeRatio_ - now, -FILL_SPEED * dt, FILL_SPEED * dt);
        fill_->setScaleY(now + step);
    }
}

}  // namespace game
