/*
 * Moves two lids and two full-screen tints to play blinks, closings and openings. Each lid
 * position is expressed as a closed fraction from 0 to 1, and moveLids() tweens both lids to given
 * fractions on the HUD clock. Longer dramas are chains: the completion callback of one move starts
 * the next, and instantOpen() or instantClose() puts everything in an exact end state. Both of
 * those also hide the tints, so a drama must call them before it shows a tint.
 */
#include "game/hud/GodEye.hpp"

#include "engine/anim/Clock.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/display/BlendMode.hpp"
#include "engine/display/Quad.hpp"
#include "game/GameplayWorld.hpp"
#include "game/hud/HUD.hpp"
#include "game/powers/Power.hpp"

namespace game {

GodEye::GodEye(double stageWidth, double stageHeight)
    : stageW_(stageWidth),
      stageH_(stageHeight),
      upperCloseY_(0),
      upperOpenY_(-stageHeight / 2),
      bottomCloseY_(stageHeight),
      bottomOpenY_(1.5 * stageHeight) {
    // The margin makes each lid reach past the stage edges, 10 px on either side and 20 px beyond
    // the top or bottom.
    const double lidW = stageW_ + LID_MARGIN;
    const double lidH = stageH_ / 2 + LID_MARGIN;
    // The upper lid's bottom edge lies half a screen below its y, the lower lid's top edge half a screen
    // above.
    upperLid_ = std::make_shared<eng::Quad>(lidW, lidH, 0x000000);
    upperLid_->setPivotX(lidW / 2);
    // On a 400 px high stage the upper lid covers from y - 20 to y + 200. Open, at y -200, its
    // lower edge is at 0; shut, at y 0, it reaches the middle.
    upperLid_->setPivotY(LID_MARGIN);
    upperLid_->setX(stageW_ / 2);
    bottomLid_ = std::make_shared<eng::Quad>(lidW, lidH, 0x000000);
    bottomLid_->setPivotX(lidW / 2);
    // The mirror case: at 400 px the lower lid starts 200 px above its y, so y 600 puts it just
    // below the stage and y 400 makes it meet the upper lid in the middle.
    bottomLid_->setPivotY(stageH_ / 2);
    bottomLid_->setX(stageW_ / 2);
    hurtQuad_ = std::make_shared<eng::Quad>(stageW_, stageH_, HURT_COLOR);
    hurtQuad_->setBlendMode(eng::BlendMode::Multiply);
    lightQuad_ = std::make_shared<eng::Quad>(stageW_, stageH_, 0xFFFFFF);
    lightQuad_->setBlendMode(eng::BlendMode::Add);
    // The tints are added before the lids, so shut lids cover them.
    for (const auto& child : {hurtQuad_, lightQuad_, upperLid_, bottomLid_}) {
        child->setTouchable(false);
        addChild(child);
    }
    setTouchable(false);
    instantOpen();
}

GodEye::~GodEye() = default;

void GodEye::hideOverlays() {
    for (const auto& overlay : {hurtQuad_, lightQuad_}) {
        overlay->setVisible(false);
        overlay->setAlpha(0);
    }
}

void GodEye::instantOpen() {
    hideOverlays();
    upperLid_->setY(upperOpenY_);
    bottomLid_->setY(bottomOpenY_);
}

void GodEye::instantClose() {
    hideOverlays();
    upperLid_->setY(upperCloseY_);
    bottomLid_->setY(bottomCloseY_);
}

double GodEye::upperClosed() const {
    // Inverse of upperAt(): on a 400 px stage, y -100 gives 100 / 200, half closed.
    return (upperLid_->y() - upperOpenY_) / (upperCloseY_ - upperOpenY_);
}

double GodEye::lowerClosed() const {
    return (bottomLid_->y() - bottomOpenY_) / (bottomCloseY_ - bottomOpenY_);
}

// Removes only the lids' tweens. The fade of the white light has its own target and is not
// touched.
void GodEye::cancelLidTweens() {
    if (auto* clock = HUD::clock()) {
        clock->removeTweens(upperLid_.get());
        clock->removeTweens(bottomLid_.get());
    }
}

void GodEye::moveLids(double upper, double lower, double duration, eng::Transition upperEase,
                      eng::Transition lowerEase, std::function<void()> onDone) {
    auto* clock = HUD::clock();
    // Without a clock nothing moves and onDone is dropped, so a chain of moves stops here.
    if (!clock) return;
    auto* up = upperLid_.get();
    auto* down = bottomLid_.get();
    clock->tween(up, duration, upperEase)
        ->to([up](double v) { up->setY(v); }, [up] { return up->y(); }, upperAt(upper))
        .bindTo(weak_from_this());
    auto lowerTween = clock->tween(down, duration, lowerEase);
    lowerTween->to([down](double v) { down->setY(v); }, [down] { return down->y(); }, lowerAt(lower));
    lowerTween->bindTo(weak_from_this());
    // One callback is enough, as both tweens start together with the same duration.
    if (onDone) lowerTween->setOnComplete(std::move(onDone));
}

void GodEye::dramaHurt(double duration) {
    instantOpen();
    hurtQuad_->setVisible(true);
    hurtQuad_->setAlpha(1);
    // With the default 0.6 s the lids close for 0.42 s and reopen for 0.18 s. instantClose() also
    // hides the red, so the tint shows only while closing.
    moveLids(1, 1, HURT_CLOSE_SHARE * duration, "easeIn", "easeIn", [this, duration] {
        instantClose();
        // At the closed moment the field is swept: no death effects, no reward.
        Power::destroyAll();
        moveLids(0, 0, (1 - HURT_CLOSE_SHARE) * duration, "easeIn", "easeIn", [this] { instantOpen(); });
    });
}

void GodEye::dramaLose(double duration) {
    cancelLidTweens();
    instantOpen();
    hurtQuad_->setVisible(true);
    hurtQuad_->setAlpha(1);
    // For the default 3 s the stages last 0.9, 1.8 and 0.3 s, taking the upper lid to 0.2, 0.5 and
    // 1 and the lower one to 0.3, 0.6 and 1.
    moveLids(LOSE_UPPER1, LOSE_LOWER1, LOSE_STAGE1 * duration, "easeOutBack", "easeOutInBounce",
             [this, duration] {
                 moveLids(LOSE_UPPER2, LOSE_LOWER2, LOSE_STAGE2 * duration, "easeOutInBounce",
                          "easeOutInBounce", [this, duration] {
                              // The red goes only as the screen goes black.
                              moveLids(1, 1, LOSE_STAGE3 * duration, "linear", "linear",
                                       [this] { instantClose(); });
                          });
             });
}

void GodEye::dramaOpen(double duration) {
    cancelLidTweens();
    // Must come before the light is shown, because it hides both tints.
    instantClose();
    lightQuad_->setVisible(true);
    lightQuad_->setAlpha(1);
    moveLids(0, 0, duration, "easeIn", "easeIn", {});
    if (auto* clock = HUD::clock()) {
        auto* light = lightQuad_.get();
        auto fade = clock->tween(light, duration + OPEN_LIGHT_EXTRA, "easeIn");
        fade->to([light](double v) { light->setAlpha(v); }, [light] { return light->alpha(); }, 0);
        fade->bindTo(weak_from_this());
        // The light's fade is the longer tween, so its completion finishes the scene and hides the
        // light.
        fade->setOnComplete([this] { instantOpen(); });
    }
}

void GodEye::startDramaHurtUltra() {
    hurtQuad_->setVisible(false);
    if (auto* world = GameplayWorld::current()) world->setPlayerControllerDisabled(true);
    cancelLidTweens();
    ultraLoop();
}

// Repeats through the completion callbacks, one round taking 0.5 + 0.8 = 1.3 s. It has no end
// condition: the loop runs until its lid tweens are removed.
void GodEye::ultraLoop() {
    moveLids(ULTRA_FIRST, ULTRA_FIRST, ULTRA_FIRST_TIME, "easeOutInBounce", "easeOutInBounce", [this] {
        moveLids(ULTRA_SECOND, ULTRA_SECOND, ULTRA_SECOND_TIME, "easeOutInBounce", "easeOutInBounce",
                 [this] { ultraLoop(); });
    });
}

void GodEye::endDramaHurtUltra() {
    // The loop's next step hangs on the running tween, so that tween has to go before the last
    // closing starts.
    cancelLidTweens();
    moveLids(LOSE_UPPER2, LOSE_LOWER2, ULTRA_END_TIME, "easeOutInBounce", "easeOutInBounce",
             [this] { moveLids(1, 1, ULTRA_SHUT_TIME, "linear", "linear", [this] { instantClose(); }); });
}

}  // namespace game
