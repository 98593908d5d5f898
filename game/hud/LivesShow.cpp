/*
 * Slides a small icon-and-number row in and out by easing its x toward one of two resting places.
 * displayLives() only stores the number and a time; update() picks the goal from the time left, so
 * it must run each frame for anything to move.
 */
#include "game/hud/LivesShow.hpp"

#include <algorithm>

#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/HudText.hpp"

namespace game {

LivesShow::LivesShow(const std::string& texture, int amount) : amount_(amount) {
    auto icon = std::make_shared<eng::Image>(HUD::textureOrBlank(texture, 12, 12));
    addChild(icon);
    text_ = std::make_shared<HudText>(HudText::Settings{.width = 40,
                                                        .height = icon->height(),
                                                        .text = "x  " + std::to_string(amount),
                                                        .size = 9,
                                                        .color = 0xFFFFFF,
                                                        .hAlign = HudText::HAlign::Left,
                                                        .vAlign = HudText::VAlign::Center});
    text_->setX(icon->width() + 2);
    addChild(text_);
    setTouchable(false);
}

void LivesShow::displayLives(int livesAmount, double duration) {
    amount_ = livesAmount;
    text_->setText("x  " + std::to_string(livesAmount));
    timeLeft_ = duration;
}

void LivesShow::update(double dt) {
    // The time is used up before the goal is chosen, so the frame that spends the last of it
    // already heads back out.
    if (timeLeft_ > 0) timeLeft_ -= dt;
    const double goal = timeLeft_ > 0 ? SHOWN_X : HIDDEN_X;
    // A frame of 0.02 s covers 8 * 0.02 = 16% of the gap. From 0.125 s upward the share is capped
    // at 1, so a long frame lands on the goal instead of passing it.
    setX(x() + (goal - x()) * std::min(1.0, EASE * dt));
}

}  // namespace game
