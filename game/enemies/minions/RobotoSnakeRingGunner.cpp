/*
 * Once the ring itself is constructed, it mounts a slot without a piece and keeps it in slotGun.
 */
#include "game/enemies/minions/RobotoSnakeRingGunner.hpp"

#include "game/enemies/pieces/PieceSlot.hpp"

namespace game {

RobotoSnakeRingGunner::RobotoSnakeRingGunner(Key key, const Settings& settings)
    : RobotoSnakeRing(key, settings) {}

void RobotoSnakeRingGunner::afterConstruct() {
    RobotoSnakeRing::afterConstruct();
    slotGun = mountSlot();
}

}  // namespace game
