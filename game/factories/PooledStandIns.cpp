/*
 * Sets up a bare shot of radius 3, and an effect that each draw revives and its next update kills.
 */
#include "game/factories/PooledStandIns.hpp"

namespace game {

void PooledShotStandIn::initThing() {
    Thing::initThing();
    setRadius(3);
}

void PooledEffectStandIn::initialize(const eng::Params* params) {
    eng::GameObject::initialize(params);
    setKilled(false);
}

void PooledEffectStandIn::update(double dt) {
    eng::GameObject::update(dt);
    kill();
}

}  // namespace game
