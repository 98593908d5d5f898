#include "game/adornments/Adornment.hpp"

#include <utility>

#include "game/Finger.hpp"
#include "game/RenderOrderGroup.hpp"
#include "game/physics/CollisionGroups.hpp"

namespace game {

Adornment::Adornment(Key key, std::string name, std::shared_ptr<const eng::Params> params, Adding adding)
    : Thing(key, std::move(name), std::move(params), adding) {}

void Adornment::initThing() {
    Thing::initThing();
    setGroup(RenderOrderGroup::BACKMOST_GROUND_OBJECT);
}

void Adornment::initCollisionInfo() {
    Thing::initCollisionInfo();
    addCollisionGroup(CollisionGroups::ADORNMENT);
    addCollisionMask(CollisionGroups::FINGER);
    addCollisionMask(CollisionGroups::POWER_ALLY);
    addCollisionMask(CollisionGroups::POWER_ENEMY);
    addCollisionMask(CollisionGroups::PIECE);
}

void Adornment::handleBeginContactWithFinger(Finger& finger) {
    finger.disableHold();
}

void Adornment::handleEndContactWithFinger(Finger& finger) {
    finger.enableHold();
}

}  // namespace game
