#include "game/enemies/minions/RobotoSnakeRingGunner.hpp"

#include "game/enemies/pieces/PieceSlot.hpp"

namespace game {

RobotoSnakeRingGunner::RobotoSnakeRingGunner(Key key, double x, double y, double startDir, double startTime,
                                             std::uint32_t tailSize)
    : RobotoSnakeRing(key, x, y, startDir, startTime, tailSize) {}

void RobotoSnakeRingGunner::afterConstruct() {
    RobotoSnakeRing::afterConstruct();
    slotGun = std::make_shared<PieceSlot>(*this, 0, 0, 0, true);
    addSlot(slotGun);
}

}  // namespace game
