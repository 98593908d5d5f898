/*
 * Plays a title in two phases driven by update: until start_ is set, the band moves to the middle,
 * waits and opens; afterwards the text container crosses the stage and, once it is past the right
 * edge, the band fades until the effect dies. The constructor sets the starting state that update
 * moves on from. The white copy takes over the band's position at each update and is hidden when
 * the text phase begins.
 */
#include "game/hud/vfx/HudVfxExageratedTitleSubtitle.hpp"

#include <cmath>
#include <utility>

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/StageSize.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/HudText.hpp"

namespace game {

namespace {

// With the pivot in the middle, a position names the image's centre and a vertical scale opens it
// evenly up and down.
void centre(eng::Image& image) {
    image.setPivotX(image.width() / 2);
    image.setPivotY(image.height() / 2);
    image.setTouchable(false);
}

}  // namespace

HudVfxExageratedTitleSubtitle::HudVfxExageratedTitleSubtitle(Key key, std::string title, std::string subtitle)
    : HUDVFX(key), title_(std::move(title)), subtitle_(std::move(subtitle)), w_(StageSize::WIDTH) {
    slowSpeedDistance_ = SLOW_SHARE * w_;
    setTouchable(false);
    textContainer_ = std::make_shared<eng::Sprite>();
    // One stage width to the left: the text boxes, as wide as the stage, then end at its left
    // edge, and x = 0 is the centred place.
    textContainer_->setPosition(-w_, TEXT_Y);
    titleText_ = std::make_shared<HudText>(HudText::Settings{.width = w_,
                                                             .height = TEXT_HEIGHT,
                                                             .text = title_,
                                                             .size = TITLE_SIZE,
                                                             .color = 0xFFFFFF,
                                                             .hAlign = HudText::HAlign::Left,
                                                             .vAlign = HudText::VAlign::Top});
    titleText_->setY(5);
    subtitleText_ = std::make_shared<HudText>(HudText::Settings{.width = w_,
                                                                .height = TEXT_HEIGHT,
                                                                .text = subtitle_,
                                                                .size = SUBTITLE_SIZE,
                                                                .color = 0xFFFFFF,
                                                                .hAlign = HudText::HAlign::Center,
                                                                .vAlign = HudText::VAlign::Bottom});
    subtitleText_->setY(-5);
    subtitleText_->setAlpha(0);
    textContainer_->addChild(titleText_);
    textContainer_->addChild(subtitleText_);

    // The band's clip runs on the HUD clock, so slow motion leaves it alone.
    bg_ = FingerAssets::getImageOrClip(BAND, BAND_FPS, true, true, false, true);
    centre(*bg_);
    bg_->setAlpha(BAND_ALPHA);
    bg_->setScaleY(START_SCALE_Y);
    bg_->setPosition(BAND_START_X, BAND_Y);
    bgWhite_ = HUD::imageOrEmpty(BAND_WHITE);
    centre(*bgWhite_);
    bgWhite_->setScaleY(START_SCALE_Y);
    bgWhite_->setPosition(BAND_START_X, BAND_Y);

    addChild(bg_);
    addChild(bgWhite_);
    addChild(textContainer_);
}

HudVfxExageratedTitleSubtitle::~HudVfxExageratedTitleSubtitle() = default;

void HudVfxExageratedTitleSubtitle::update(double dt) {
    const double middle = w_ / 2;
    if (!start_) {
        // max stops the band exactly on the middle instead of past it; the equality test below
        // needs that before the wait can start.
        if (bg_->x() != middle) bg_->setX(std::max(middle, bg_->x() - BG_SPEED * dt));
        if (bg_->x() == middle) {
            if (growingDelay_ < GROWING_DELAY) {
                growingDelay_ += dt;
            } else {
                // From 0.1 at 3 a second the opening takes about 0.3 s, while the white copy's
                // opacity, 1 - scale, falls to 0 at full height.
                const double scale = std::min(1.0, bg_->scaleY() + GROW_RATE * dt);
                bg_->setScaleY(scale);
                bgWhite_->setScaleY(scale);
                bgWhite_->setAlpha(1 - scale);
                if (scale >= 1) {
                    bgWhite_->setVisible(false);
                    start_ = true;
                }
            }
        }
    } else {
        subtitleText_->setAlpha(subtitleText_->alpha() + SUBTITLE_FADE_IN * dt);
        const double x = textContainer_->x();
        // The speed is picked from the x before this step. A width of 200 would give a slow zone
        // from -10 to 10, crossed in about 2 s at 10 a second.
        const bool crawling = x <= slowSpeedDistance_ && x >= -slowSpeedDistance_;
        textContainer_->setX(x + (crawling ? SLOW_SPEED : FAST_SPEED) * dt);
        if (textContainer_->x() > w_) bg_->setAlpha(bg_->alpha() - BAND_FADE_OUT * dt);
    }
    // The jitter is added to BAND_Y and not to the last y, so the band stays within 1.5 of its
    // line and cannot drift.
    bg_->setY(BAND_Y + (eng::random01() * 2 - 1) * BAND_JITTER);
    bgWhite_->setPosition(bg_->x(), bg_->y());
    if (bg_->alpha() <= 0 && !kill()) die();
}

}  // namespace game
