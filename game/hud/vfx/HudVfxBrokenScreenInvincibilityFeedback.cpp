/*
 * Lays two pictures over each other, cracks and an additive white shine, and drives them
 * separately. The cracks' opacity follows the ratio passed in from outside, while update only
 * fades the shine that shineInvincibility lights.
 */
#include "game/hud/vfx/HudVfxBrokenScreenInvincibilityFeedback.hpp"

#include "engine/core/Random.hpp"
#include "engine/display/BlendMode.hpp"
#include "engine/display/Image.hpp"
#include "game/hud/HUD.hpp"

namespace game {

namespace {

std::shared_ptr<eng::Image> picture(const std::string& name) {
    auto image = HUD::imageOrEmpty(name);
    image->setTouchable(false);
    return image;
}

}  // namespace

HudVfxBrokenScreenInvincibilityFeedback::HudVfxBrokenScreenInvincibilityFeedback(Key key)
    : HUDVFX(key, false) {
    // The cast drops the fraction: with 3 variants a draw of 0.7 gives 1 + 2 = 3. Both pictures
    // take the same number so that the shine matches its cracks.
    const int variant = 1 + static_cast<int>(eng::random01() * NUM_VARIANTS);
    brokenLines_ = picture(CRACKS + std::to_string(variant));
    white_ = picture(SHINE + std::to_string(variant));
    white_->setBlendMode(eng::BlendMode::Add);
    white_->setVisible(false);
    white_->setAlpha(0);
    addChild(brokenLines_);
    addChild(white_);
    setTouchable(false);
}

void HudVfxBrokenScreenInvincibilityFeedback::setInvincibilityDurationRatio(double ratio) {
    ratio_ = ratio;
    // Squaring makes the cracks fade early: at half the time left they are at 0.25.
    brokenLines_->setAlpha(ratio * ratio);
    if (ratio <= 0) setKill(true);
}

void HudVfxBrokenScreenInvincibilityFeedback::shineInvincibility() {
    ++shines_;
    white_->setVisible(true);
    white_->setAlpha(1);
}

void HudVfxBrokenScreenInvincibilityFeedback::update(double dt) {
    if (white_->alpha() <= 0) return;
    // A full shine lasts 0.5 s at 2 per second; another blocked hit in between starts it again
    // from 1.
    white_->setAlpha(white_->alpha() - SHINE_FADE * dt);
    if (white_->alpha() <= 0) white_->setVisible(false);
}

}  // namespace game
