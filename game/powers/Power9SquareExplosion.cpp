/*
 * Runs a clock that sets off one-square explosions wave by wave and then removes itself. The first
 * explosion comes at construction, the later ones from update(); the damage is left to those
 * explosions, as this body is switched off.
 */
#include "game/powers/Power9SquareExplosion.hpp"

#include <array>

#include "game/GameplayWorld.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "game/powers/Power1SquareExplosion.hpp"

namespace game {

Power9SquareExplosion::Power9SquareExplosion(Key key, double x, double y)
    : Power(key, "explosion", PoolObjectParams::at(x, y)) {}

void Power9SquareExplosion::initThing() {
    Power::initThing();
    chooseSide(false);
    if (auto* world = GameplayWorld::current()) world->shakeScreen(SHAKE_FORCE, SHAKE_DURATION);
    wave_ = 0;
    waveClock_ = 0;
}

void Power9SquareExplosion::afterConstruct() {
    Power::afterConstruct();
    Thing::create<Power1SquareExplosion>(x(), y());
    disableCollisions();
}

void Power9SquareExplosion::update(double dt) {
    Power::update(dt);
    waveClock_ += dt;
    if (waveClock_ <= EXPLOSION_DELAY) return;
    // Subtracting keeps the remainder, so waves do not drift: a clock of 0.21 goes on from 0.01.
    // One update advances at most one wave, however long the frame.
    waveClock_ -= EXPLOSION_DELAY;
    ++wave_;
    if (wave_ == 1) {
        Thing::create<Power1SquareExplosion>(x(), y());
    } else if (wave_ == 2) {
        constexpr double d = SQUARE_DISTANCE;
        constexpr std::array<std::array<double, 2>, 8> ring = {
            {{-d, d}, {d, d}, {d, -d}, {-d, -d}, {-d, 0}, {d, 0}, {0, -d}, {0, d}}};
        for (const auto& [dx, dy] : ring) Thing::create<Power1SquareExplosion>(x() + dx, y() + dy);
    } else if (wave_ == 3) {
        kill();
    }
}

}  // namespace game
