/*
 * Draws a firing rate once the base copter is constructed, builds a downward gun with it and
 * mounts that in a slot, through which gun() finds it again.
 */
#include "game/enemies/minions/RobotocopterGunner.hpp"

#include <utility>

#include "engine/core/Random.hpp"
#include "game/enemies/minions/MinionParts.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"

namespace game {

RobotocopterGunner::RobotocopterGunner(Key key, Trail trail, double velocity)
    : Robotocopter(key, std::move(trail), velocity) {}

RobotocopterGunner::RobotocopterGunner(Key key, std::shared_ptr<Trail> trail, double velocity)
    : Robotocopter(key, std::move(trail), velocity) {}

void RobotocopterGunner::afterConstruct() {
    Robotocopter::afterConstruct();
    // A draw of 0.5 gives 1 + (2 - 1) * 0.5 = 1.5 shots a second.
    shotsPerSecond_ = MIN_SHOTS_PER_SECOND + (MAX_SHOTS_PER_SECOND - MIN_SHOTS_PER_SECOND) * eng::random01();
    gunSlot_ = mountSlot({}, MinionParts::downwardGun(shotsPerSecond_));
}

Piece* RobotocopterGunner::gun() const {
    return gunSlot_ ? gunSlot_->attachedPiece() : nullptr;
}

}  // namespace game
