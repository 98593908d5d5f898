/*
 * Keeps a safe-from-saw mark on whatever touches a fixed platform. The contact callbacks set and
 * clear the mark as things come and go, while holds answers from positions alone, for a caller
 * that cannot rely on the contact having been reported yet.
 */
#include "game/enemies/bosses/saw/DaddySawSafeGround.hpp"

#include "engine/display/Image.hpp"
#include "engine/framework/State.hpp"
#include "engine/physics/Body.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/physics/CollisionGroups.hpp"

namespace game {

DaddySawSafeGround::DaddySawSafeGround(Key key, double y) : Thing(key, NAME), y_(y) {}

void DaddySawSafeGround::initThing() {
    Thing::initThing();
    setPeName(BODY);
}

void DaddySawSafeGround::initCollisionInfo() {
    Thing::initCollisionInfo();
    addCollisionGroup(CollisionGroups::ADORNMENT);
    addCollisionMask(CollisionGroups::PIECE);
    addCollisionMask(CollisionGroups::FINGER);
}

void DaddySawSafeGround::initViews() {
    Thing::initViews();
    addView(FingerAssets::getImageOrClip(IMAGE));
}

void DaddySawSafeGround::afterConstruct() {
    Thing::afterConstruct();
    setGroup(GROUP);
    setPosition(X, y_);
}

// Tests the thing's position, not its outline, so one that overlaps the platform only with its
// edge is not held. Without a current world the answer is false.
bool DaddySawSafeGround::holds(const Thing& thing) {
    auto* world = GameplayWorld::current();
    if (!world) return false;
    bool on = false;
    const eng::PhysicsVec point{static_cast<float>(thing.x()), static_cast<float>(thing.y())};
    world->objectState().forEach<DaddySawSafeGround>([&](const DaddySawSafeGround& platform) {
        on = on || (!platform.killed() && platform.isActive() && platform.body() &&
                    platform.body()->testPoint(point));
    });
    return on;
}

void DaddySawSafeGround::handleBeginContact(Thing& other) {
    // Marked before the base handles the contact, so that anything it sets off already sees the
    // mark.
    other.setSafeFromSaw(true);
    Thing::handleBeginContact(other);
}

void DaddySawSafeGround::handleEndContact(Thing& other) {
    other.setSafeFromSaw(false);
    Thing::handleEndContact(other);
}

}  // namespace game
