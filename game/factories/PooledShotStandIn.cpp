/*
 * Gives the bare pooled shot a radius of 3 at set-up.
 */
#include "game/factories/PooledShotStandIn.hpp"

namespace game {

void PooledShotStandIn::initThing() {
    Thing::initThing();
    setRadius(3);
}

}  // namespace game
