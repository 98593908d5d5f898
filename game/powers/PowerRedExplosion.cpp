/*
 * Holds a blast at the screen point where it was made and lets it collide only in the middle of
 * its life. afterConstruct records the point and starts with collisions off; update then ages the
 * blast, opens and closes the window, ends it and puts it back in place.
 */
#include "game/powers/PowerRedExplosion.hpp"

#include <algorithm>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "game/vfxs/VFXPowerHit.hpp"

namespace game {

namespace {

constexpr const char* CLIP = "img_power_red_explosion";

}  // namespace

PowerRedExplosion::PowerRedExplosion(Key key, double x, double y)
    : Power(key, "redExplosion", PoolObjectParams::at(x, y)) {}

void PowerRedExplosion::initThing() {
    Power::initThing();
    setPeName("pe_power_red_explosion");
    chooseSide(true);
    chargePerHit = 0;
    setDamage(DAMAGE);
}

void PowerRedExplosion::initViews() {
    addOneSecondClip(CLIP);  // the picture lasts the explosion's second
}

void PowerRedExplosion::afterConstruct() {
    Power::afterConstruct();
    SoundSystemProxy::playSound(SOUND, std::nullopt, x() / StageSize::WIDTH * 2 - 1);
    screenX0_ = screenX();
    screenY0_ = screenY();
    disableCollisions();
}

void PowerRedExplosion::update(double dt) {
    Power::update(dt);
    age_ += dt;
    // The window runs from about 0.294 s to 0.706 s, both ends excluded.
    collideOnlyWhile(age_ > EXPLOSION_DURATION * BODY_DELAY_FACTOR &&
                     age_ < EXPLOSION_DURATION * BODY_DISABLE_FACTOR);
    if (age_ > EXPLOSION_DURATION) kill();
    // Done after Power::update so that any shift made there is overridden.
    setScreenPosition(screenX0_, screenY0_);
}

void PowerRedExplosion::onHitVfx(double xEnemy, double yEnemy) {
    drawHitMark(xEnemy, yEnemy, HIT_COLOR, VFXPowerHit::IMG_BLAST);
}

}  // namespace game
