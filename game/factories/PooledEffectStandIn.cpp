/*
 * Each draw clears the kill flag, and the next update sets it again.
 */
#include "game/factories/PooledEffectStandIn.hpp"

namespace game {

void PooledEffectStandIn::initialize(const eng::Params* params) {
    eng::GameObject::initialize(params);
    setKilled(false);
}

void PooledEffectStandIn::update(double dt) {
    eng::GameObject::update(dt);
    kill();
}

}  // namespace game
