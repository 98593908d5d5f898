/*
 * Drives a growing shock ring from one value, timeSinceCreated, which a tween on the game clock
 * writes. update derives opacity, the collision window, size and the moment of removal from it, so
 * these stay in step with each other. destroy must take the tween away because its setter writes
 * into this object.
 */
#include "game/powers/PowerPunch.hpp"

#include "engine/anim/Clock.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/display/Image.hpp"
#include "engine/physics/Body.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "game/powers/Power1SquareExplosion.hpp"

namespace game {

PowerPunch::PowerPunch(Key key, double x, double y)
    : Power(key, "miniExplosion", PoolObjectParams::at(x, y)) {}

void PowerPunch::initThing() {
    Power::initThing();
    chooseSide(false);
}

void PowerPunch::initViews() {
    img_ = FingerAssets::getImageOrClip("img_power_punch");
    addView(img_);
}

void PowerPunch::createShape() {
    // The ring's circle in place of the default box; it is resized, not replaced, as it grows.
    addCircleShape(EXPLOSION_ORIGINAL_RADIUS, {});
}

void PowerPunch::afterConstruct() {
    Power::afterConstruct();
    finalScale_ = EXPLOSION_FINAL_RADIUS / EXPLOSION_ORIGINAL_RADIUS;
    img_->setBlendMode(eng::BlendMode::Screen);
    disableCollisions();
    if (auto self = ref().lock()) {
        auto tween = CustomRenderer::instance().gameClock().tween(self, CLOCK_TWEEN_TIME, "easeOut");
        tween->fromTo([this](double v) { timeSinceCreated = v; }, 0, EXPLOSION_DURATION);
    }
    // The last argument maps x to a stereo position: 0 gives -1, half the stage width 0 and the
    // full width 1.
    SoundSystemProxy::playSound(Power1SquareExplosion::SOUND, std::nullopt, x() / StageSize::WIDTH * 2 - 1);
    if (auto* world = GameplayWorld::current()) {
        world->shakeScreen(SHAKE_FORCE, SHAKE_DURATION);
        if (auto* signals = world->globalSignals()) signals->earthquakeLikeEvent.dispatch();
    }
}

void PowerPunch::update(double dt) {
    const double c = timeSinceCreated;
    Power::update(dt);
    // Both bounds are strict, so the ring does no harm while the clock still reads exactly 0.
    const bool damaging =
        c > EXPLOSION_DURATION * BODY_DELAY_FACTOR && c < EXPLOSION_DURATION * BODY_DISABLE_FACTOR;
    // Full opacity marks the harmful phase. When it ends at 4/3 the opacity drops straight to
    // about 1/3, then falls to 0 at 2.
    img_->setAlpha(damaging ? 1 : 1 - c / EXPLOSION_DURATION);
    collideOnlyWhile(damaging);
    // Linear in the eased clock: the final scale is 300 / 40 = 7.5, so a clock of 1 gives 4.25 and
    // a radius of 170.
    scale_ = startScale_ + (finalScale_ - startScale_) * c / EXPLOSION_DURATION;
    img_->setScale(scale_);
    // Shape 0 is the circle from createShape; resizing it here keeps the hit area equal to the
    // drawn ring.
    if (auto* b = body(); b && b->shapeCount() > 0)
        b->setCircleRadius(0, static_cast<float>(collisionRadius()));
    if (c >= EXPLOSION_DURATION) kill();
}

void PowerPunch::destroy() {
    CustomRenderer::instance().gameClock().removeTweens(static_cast<const Thing*>(this));
    Power::destroy();
}

}  // namespace game
