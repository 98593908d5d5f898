/*
 * Shows the pending amount and multiplier, and animates scale and opacity from update(). Fading
 * overrides the other effects until updateScoreNow() clears it.
 */
#include "game/hud/ComboScore.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace game {

ComboScore::ComboScore(double width, double height, std::string text)
    : HudText({.width = width, .height = height, .text = std::move(text), .size = FONT_SIZE}) {
    setPivotX(width / 2);
}

void ComboScore::updateScoreNow(std::int32_t amount, double multiplier) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d x%.1f", amount, multiplier);
    setText(buf);
    setScaleX(PULSE_SCALE);
    setAlpha(SHOWN_ALPHA);
    fading_ = false;
    setY(homeY_);
}

void ComboScore::setHomeY(double y) {
    homeY_ = y;
    setY(y);
}

void ComboScore::update(double dt) {
    if (fading_) {
        // At 10 per second the text is gone in about a tenth of a second.
        setAlpha(alpha() - FADE_RATE * dt);
        return;
    }
    setColor(0xFFFFFF);
    // The pulse shrinks from 1.25 to 1 in half a second and stops exactly at 1.
    if (scaleX() > 1) setScaleX(std::max(1.0, scaleX() - PULSE_SHRINK * dt));
    if (disappearing_) {
        disappearingCount_ += 2 * std::numbers::pi * dt;
        setAlpha(0.75 + 0.25 * std::cos(disappearingCount_));
    } else {
        setAlpha(SHOWN_ALPHA);
    }
}

}  // namespace game
