/*
 * Moves a spark through three phases: a tweened leap to a screen point, then rests and dashes in
 * turn. The tween's completion starts the first rest; after that update counts countdown_ down and
 * switches phase whenever it drops below zero. The view shown follows the phase and also selects
 * the flicker.
 */
#include "game/powers/PowerThunderRat.hpp"

#include <cmath>
#include <numbers>

#include "engine/anim/Clock.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/display/Image.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/utils/ColorOperations.hpp"

namespace game {

PowerThunderRat::PowerThunderRat(Key key, const Settings& settings)
    : PowerProjectile(key, settings.x, settings.y, RADIUS),
      xDest_(settings.xDestScreen),
      yDest_(settings.yDestScreen),
      restTime_(settings.timeStopped) {}

void PowerThunderRat::initThing() {
    PowerProjectile::initThing();
    chooseSide(false);
    setPeName("pe_power_thunder_rat");
    instantFingerHitter = true;
    rotationFollowsMovement = true;
}

void PowerThunderRat::initViews() {
    idleView_ = addView(FingerAssets::getImageOrClip("img_power_thunder_rat0000"));
    movingView_ = addView(FingerAssets::getImageOrClip("img_power_thunder_rat0001"));
}

void PowerThunderRat::afterConstruct() {
    PowerProjectile::afterConstruct();
    speed = 0;
    // The tween moves fixedX and fixedY, so the leap runs in screen coordinates while speed stays
    // 0.
    if (auto self = ref().lock()) {
        auto tween = CustomRenderer::instance().gameClock().tween(self, TIME_INITIAL_WALK, "easeInOut");
        tween->to([this](double v) { fixedX = v; }, [this] { return fixedX; }, xDest_);
        tween->to([this](double v) { fixedY = v; }, [this] { return fixedY; }, yDest_);
        tween->setOnComplete([this] {
            initialJumpRunning_ = false;
            rest();
        });
    }
    SoundSystemProxy::playSound("sfx_daddy_flying_saucer_shot");
    setGroup(GROUP);
}

void PowerThunderRat::update(double dt) {
    PowerProjectile::update(dt);
    countdown_ -= dt;
    if (currentView() == idleView_) {
        // Swings between 0 and 1 as the countdown runs: 0.1 s left gives 1, 0.05 s left gives 0.
        const double flicker = 0.5 + 0.5 * std::cos(std::numbers::pi * countdown_ / FLICKER_HALF_PERIOD);
        setUserColor(ColorOperations::compose(FLICKER_COLOR, 0xFFFFFF, flicker));
        // The countdown falls, so the angle climbs by 1000 degrees per second.
        setRotation(-countdown_ * 1000);
    } else {
        setUserColor(0xFFFFFF);
    }
    // The countdown already runs below zero during the leap; without this return a dash would
    // start in mid-leap.
    if (initialJumpRunning_) return;
    if (countdown_ < 0) {
        if (dashing_)
            rest();
        else
            dash();
    }
}

void PowerThunderRat::rest() {
    dashing_ = false;
    // The first rest, at the landing point, takes TIME_INITIAL_STOP; later ones take the time from
    // the settings.
    countdown_ = hasRestedOnce_ ? restTime_ : TIME_INITIAL_STOP;
    hasRestedOnce_ = true;
    changeView(idleView_);
    speed = 0;
}

void PowerThunderRat::dash() {
    // The last argument maps the position to -1 at the left edge, 0 in the middle and 1 at the
    // right edge.
    SoundSystemProxy::playSound("sfx_power_thunder_rat_go", std::nullopt, x() / StageSize::WIDTH * 2 - 1);
    dashing_ = true;
    countdown_ = TIME_WALK;
    speed = GOING_FORWARD_SPEED;
    changeView(movingView_);
    // The first dash takes -20 degrees, the next 20, and so on. At 600 px/s for 0.05 s each covers
    // about 30 px.
    direction = nextDashToOtherSide_ ? DASH_ANGLE : -DASH_ANGLE;
    nextDashToOtherSide_ = !nextDashToOtherSide_;
    setY(y() + DASH_DROP);
}

}  // namespace game
