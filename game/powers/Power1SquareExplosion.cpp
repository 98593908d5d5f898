/*
 * Lets the age, summed from frame times, decide when the blast can hurt and when it goes. The body
 * is off from construction, and update() switches it on and off again before removing the blast.
 */
#include "game/powers/Power1SquareExplosion.hpp"

#include <algorithm>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/factories/PoolObjectParams.hpp"

namespace game {

Power1SquareExplosion::Power1SquareExplosion(Key key, double x, double y)
    : Power(key, "miniExplosion", PoolObjectParams::at(x, y)) {}

void Power1SquareExplosion::initThing() {
    Power::initThing();
    chooseSide(false);
    setPeName("pe_power_square_explosion");
    texturesName = "img_power_square_explosion";
}

void Power1SquareExplosion::initViews() {
    addOneSecondClip(texturesName);  // the picture lasts the explosion's second
}

void Power1SquareExplosion::afterConstruct() {
    Power::afterConstruct();
    // Maps x from 0..WIDTH to -1..1, so the middle of the stage gives 0.
    SoundSystemProxy::playSound(SOUND, std::nullopt, x() / StageSize::WIDTH * 2 - 1);
    disableCollisions();
}

void Power1SquareExplosion::update(double dt) {
    Power::update(dt);
    age_ += dt;
    // Both bounds are strict: at age 0.2 the body is still off, at 0.5 it is on, at 0.7 off again.
    collideOnlyWhile(age_ > EXPLOSION_DURATION * BODY_DELAY_FACTOR &&
                     age_ < EXPLOSION_DURATION * BODY_DISABLE_FACTOR);
    if (age_ > EXPLOSION_DURATION) kill();
}

}  // namespace game
