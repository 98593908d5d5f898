/*
 * Builds factory doorways from door places, walls and doors, and returns the doors so the caller
 * can open, close or arm them.
 */
#include "game/levels/factory/DoorGate.hpp"

#include "game/StageSize.hpp"
#include "game/adornments/AdornFactoryDoor.hpp"
#include "game/adornments/AdornFactoryWall.hpp"
#include "game/adornments/AdornFactoryWallDoorPlace.hpp"

namespace game::factory {

std::shared_ptr<AdornFactoryDoor> DoorGate::single(double x, double y, bool open) {
    auto place = Thing::create<AdornFactoryWallDoorPlace>(x, y);
    return place->generateLeftWall().generateRightWall().generateDoor(open);
}

DoorGate::Two DoorGate::two(double y) {
    const double w = StageSize::WIDTH;
    auto left = Thing::create<AdornFactoryWallDoorPlace>(w * LEFT_DOOR_X, y);
    auto right = Thing::create<AdornFactoryWallDoorPlace>(w * RIGHT_DOOR_X, y);
    left->generateLeftWall();
    right->generateRightWall();
    // The middle wall runs from the left place's end to the right place's beginning, so each place
    // walls only its outer side.
    Thing::create<AdornFactoryWall>(left->getEndX(), right->getBeginX(), y);
    return {left->generateDoor(false), right->generateDoor(false)};
}

}  // namespace game::factory
