/*
 * Runs the end of a lost game as a short sequence driven by update(). The title fades in first;
 * when it is full, tweens on the HUD clock bring in the tip, its heading and the band, and the
 * next update makes the buttons and then ends all further work here. The tip is picked once, in
 * the constructor, so its text can be read before it is visible.
 */
#include "game/hud/GameOverScreen.hpp"

#include <algorithm>

#include "engine/anim/Clock.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Quad.hpp"
#include "game/StageSize.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/HudText.hpp"
#include "game/hud/vfx/HudVfxBottomButton.hpp"
#include "game/hud/vfx/HudVfxRightLeftButtons.hpp"
#include "game/utils/FingerTextField.hpp"

namespace game {

GameOverScreen::GameOverScreen(std::function<void()> retryFunc, std::function<void()> leaveFunc)
    : retryFunc_(std::move(retryFunc)), leaveFunc_(std::move(leaveFunc)) {
    const double w = StageSize::WIDTH, h = StageSize::HEIGHT;
    // The product is cut down to a whole index: 0.5 gives 5. The min keeps a draw of exactly 1 on
    // the last tip, index 10, instead of one past the end.
    const auto index = std::min(NUM_TIPS - 1, static_cast<std::size_t>(eng::random01() * NUM_TIPS));
    tipText_ = TIPS[index];
    setTouchable(false);

    gameOver_ = std::make_shared<HudText>(HudText::Settings{.width = w,
                                                            .height = 50,
                                                            .text = TITLE,
                                                            .size = TITLE_SIZE,
                                                            .color = TITLE_COLOR,
                                                            .hAlign = HudText::HAlign::Center,
                                                            .vAlign = HudText::VAlign::Center});
    gameOver_->setY(TITLE_Y);
    gameOver_->setAlpha(0);
    tipInstruction_ = std::make_shared<FingerTextField>(FingerTextField::Settings{.text = "Tip:"});
    tipInstruction_->setColor(TIP_HEADING_COLOR);
    tipInstruction_->setPosition(w / 2, TIP_HEADING_Y);
    tipInstruction_->setAlpha(0);
    tip_ =
        std::make_shared<FingerTextField>(FingerTextField::Settings{.text = tipText_,
                                                                    .width = w,
                                                                    .height = h,
                                                                    .fontSize = FingerTextField::DEFAULT_SIZE,
                                                                    .color = TIP_COLOR});
    tip_->setPosition(w / 2, TIP_Y);
    tip_->setAlpha(0);
    tipQuad_ = std::make_shared<eng::Quad>(w, BAND_HEIGHT, BAND_COLOR);
    tipQuad_->setPosition(0, BAND_Y);
    tipQuad_->setAlpha(0);
    // The band is added before the tip and its heading, so both are drawn on top of it.
    for (const auto& child : std::initializer_list<std::shared_ptr<eng::DisplayObject>>{
             gameOver_, tipQuad_, tip_, tipInstruction_}) {
        child->setTouchable(false);
        addChild(child);
    }
}

GameOverScreen::~GameOverScreen() = default;

void GameOverScreen::update(double timeDelta) {
    if (updateDisabled_) return;
    if (gameOver_->alpha() < 1) {
        // Opacity grows by the elapsed seconds, so the title takes about one second.
        gameOver_->setAlpha(gameOver_->alpha() + timeDelta);
        if (gameOver_->alpha() >= 1 && !titleShown_) {
            titleShown_ = true;
            // Without a HUD clock the tip, heading and band stay transparent, but the buttons
            // still come.
            if (auto* clock = HUD::clock()) {
                auto fadeTo = [clock](const std::shared_ptr<eng::DisplayObject>& o, double alpha) {
                    auto* p = o.get();
                    clock->tween(o, TIP_FADE, "easeInOut")
                        ->to([p](double v) { p->setAlpha(v); }, [p] { return p->alpha(); }, alpha);
                };
                fadeTo(tip_, 1);
                fadeTo(tipInstruction_, 1);
                fadeTo(tipQuad_, BAND_ALPHA);
            }
        }
        // Returning here holds the buttons back until the next update. They do not wait for the
        // tip, whose fade lasts one second.
        return;
    }
    // The frame after the title is fully shown.
    updateDisabled_ = true;
    // An empty retry function is what selects the single-button ending.
    if (retryFunc_)
        buttons_ = HUDVFX::make<HudVfxRightLeftButtons>(retryFunc_, leaveFunc_, "Retry", "Give up", true);
    else
        buttons_ = HUDVFX::make<HudVfxBottomButton>(leaveFunc_, "Zav wins...", true);
}

}  // namespace game
