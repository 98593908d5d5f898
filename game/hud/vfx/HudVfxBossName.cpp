/*
 * Counts delay_ down from the given duration and derives each frame of the boss caption from it:
 * above TIME_TO_CLOSE the opening branch runs, then the closing one, and below zero the effect
 * kills itself. The constructor builds the parts hidden, the band at scale 0 and both texts at
 * alpha 0, so all the motion comes from update. A duration of 0.5 s or less goes straight to
 * closing and leaves them hidden.
 */
#include "game/hud/vfx/HudVfxBossName.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Random.hpp"
#include "engine/display/Quad.hpp"
#include "game/GameplayWorld.hpp"
#include "game/StageSize.hpp"
#include "game/hud/HudText.hpp"

namespace game {

namespace {

/// Uniform in [-half, half).
double jitter(double half) {
    return eng::random01() * 2 * half - half;
}

}  // namespace

HudVfxBossName::HudVfxBossName(Key key, std::string title, std::string subTitle, double duration)
    : HUDVFX(key), titleText_(std::move(title)), subTitleText_(std::move(subTitle)), delay_(duration) {
    const double w = StageSize::WIDTH;
    setY(Y);
    setTouchable(false);
    blackQuad_ = std::make_shared<eng::Quad>(w, HEIGHT, 0x000000);
    blackQuad_->setAlpha(BAND_ALPHA);
    // With pivot and position both at half the height, the band opens and closes about its own
    // middle and fills 0 to 50 at scale 1.
    blackQuad_->setPivotY(HEIGHT / 2);
    blackQuad_->setY(HEIGHT / 2);
    blackQuad_->setScaleY(0);
    title_ = std::make_shared<HudText>(HudText::Settings{.width = w,
                                                         .height = HEIGHT,
                                                         .text = titleText_,
                                                         .size = TITLE_SIZE,
                                                         .color = TITLE_COLOR,
                                                         .hAlign = HudText::HAlign::Center,
                                                         .vAlign = HudText::VAlign::Top});
    title_->setAlpha(0);
    subTitle_ = std::make_shared<HudText>(HudText::Settings{.width = w,
                                                            .height = SUBTITLE_HEIGHT,
                                                            .text = subTitleText_,
                                                            .size = SUBTITLE_SIZE,
                                                            .color = 0xFFFFFF,
                                                            .hAlign = HudText::HAlign::Center,
                                                            .vAlign = HudText::VAlign::Bottom});
    subTitle_->setY(SUBTITLE_Y);
    subTitle_->setAlpha(0);
    addChild(blackQuad_);
    addChild(title_);
    addChild(subTitle_);
}

HudVfxBossName::~HudVfxBossName() = default;

void HudVfxBossName::update(double dt) {
    delay_ -= dt;
    // Each frame offsets the resting place afresh, so the tremble can't add up and carry the texts
    // away.
    title_->setPosition(jitter(0.5), TITLE_Y + jitter(0.5));
    subTitle_->setPosition(jitter(1), SUBTITLE_Y + jitter(1));
    if (delay_ > TIME_TO_CLOSE) {
        // The name waits for the title: 0.5 s at 2 per second, then 0.25 s at 4. The flash fires
        // in the frame that brings the title to full, as later frames take the other branch.
        if (title_->alpha() < 1) {
            title_->setAlpha(title_->alpha() + TITLE_FADE * dt);
            // The flash runs on the game clock, which the boss show slows.
            if (auto* world = GameplayWorld::current(); world && title_->alpha() >= 1)
                world->screenFlash(0xFFFFFF, FLASH_TIME);
        } else {
            subTitle_->setAlpha(subTitle_->alpha() + SUBTITLE_FADE * dt);
        }
        blackQuad_->setScaleY(std::min(1.0, blackQuad_->scaleY() + OPEN_RATE * dt));
    } else {
        // 1 / 0.5 is 2 per second, so a part at full opacity or scale reaches 0 as delay_ does.
        const double rate = 1 / TIME_TO_CLOSE;
        title_->setAlpha(title_->alpha() - rate * dt);
        subTitle_->setAlpha(subTitle_->alpha() - rate * dt);
        blackQuad_->setScaleY(std::max(0.0, blackQuad_->scaleY() - rate * dt));
    }
    if (delay_ < 0) setKill(true);
}

}  // namespace game
