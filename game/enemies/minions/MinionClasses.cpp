/*
 * Registers minion kinds under name strings, so that they can be made from a name. Kinds whose
 * defaults will do are registered by class alone. Those that live in screen coordinates get a
 * maker, which takes a world point, subtracts the camera position and builds the minion from the
 * result. The two copter makers also set the position after creation, because the trail they pass
 * says only where to fly.
 */
#include "game/enemies/minions/MinionClasses.hpp"

#include <memory>
#include <string>

#include "engine/framework/ClassRef.hpp"
#include "engine/framework/ClassRegistry.hpp"
#include "game/GameplayWorld.hpp"
#include "game/Thing.hpp"
#include "game/enemies/minions/BrawnyRoboto.hpp"
#include "game/enemies/minions/BrawnyRobotoArm.hpp"
#include "game/enemies/minions/LaseRoboto.hpp"
#include "game/enemies/minions/LaseRobotoControlled.hpp"
#include "game/enemies/minions/LaseRobotoStopped.hpp"
#include "game/enemies/minions/LaseRobotoWheel.hpp"
#include "game/enemies/minions/LaserVase.hpp"
#include "game/enemies/minions/RobotoCatapult.hpp"
#include "game/enemies/minions/RobotoConveyer.hpp"
#include "game/enemies/minions/RobotoConveyer1x1.hpp"
#include "game/enemies/minions/RobotoConveyer1x2.hpp"
#include "game/enemies/minions/RobotoConveyer3x1.hpp"
#include "game/enemies/minions/RobotoConveyerLaser.hpp"
#include "game/enemies/minions/RobotoConveyerTsunamiStone.hpp"
#include "game/enemies/minions/RobotoSnakeRingHead.hpp"
#include "game/enemies/minions/Robotocopter.hpp"
#include "game/enemies/minions/RobotocopterGunner.hpp"

namespace game {

namespace {

/// A world point on the screen.
Vector2D onScreen(const Vector2D& world) {
    Vector2D at = world;
    // With no current world the point comes back unchanged, as if the camera stood at 0, 0.
    if (auto* w = GameplayWorld::current()) {
        const Vector2D cam = w->cameraPosition();
        // A world point of 500, 900 with the camera at 100, 600 becomes 400, 300 on the screen.
        at = {at.x - cam.x, at.y - cam.y};
    }
    return at;
}

/// A screen-coordinate carrier spawned at a point glides there from 40 px above it.
template <typename T>
std::shared_ptr<T> carrierAt(const Vector2D& world) {
    const Vector2D at = onScreen(world);
    // For a screen point of 200, 300 the glide runs from 200, 260 to 200, 300. A kind used with
    // this template must have a Glide with the fields x, y, toX and toY declared in that order.
    return Thing::create<T>(typename T::Glide{.x = at.x, .y = at.y - 40, .toX = at.x, .toY = at.y});
}

}  // namespace

void MinionClasses::registerClasses() {
    // The string is the key a kind is looked up by, so it has to stay the same for callers even if
    // the C++ class is renamed.
    Thing::registerClass<LaseRoboto>("LaseRoboto");
    Thing::registerClass<LaseRobotoStopped>("LaseRobotoStopped");
    Thing::registerClass<LaseRobotoControlled>("LaseRobotoControlled");
    Thing::registerClass<LaseRobotoWheel>("LaseRobotoWheel");
    Thing::registerClass<LaserVase>("LaserVase");
    Thing::registerClass<BrawnyRoboto>("BrawnyRoboto");
    Thing::registerClass<BrawnyRobotoArm>("BrawnyRobotoArm");
    Thing::registerClass<RobotoCatapult>("RobotoCatapult");
    Thing::registerClass<RobotoConveyerTsunamiStone>("RobotoConveyerTsunamiStone");
    Thing::registerClass<RobotoConveyerLaser>("RobotoConveyerLaser");
    // Kinds that live on the screen and whose defaults put them in a corner or on no path start at the spawn
    // point instead.
    Thing::registerMaker<RobotoConveyer1x1>("RobotoConveyer1x1", &carrierAt<RobotoConveyer1x1>);
    Thing::registerMaker<RobotoConveyer1x2>("RobotoConveyer1x2", &carrierAt<RobotoConveyer1x2>);
    Thing::registerMaker<RobotoConveyer3x1>("RobotoConveyer3x1", &carrierAt<RobotoConveyer3x1>);
    Thing::registerMaker<RobotoSnakeRingHead>("RobotoSnakeRingHead", [](const Vector2D& world) {
        const Vector2D at = onScreen(world);
        // The ring head takes its start from its settings and needs no glide. The settings not
        // named here keep their defaults.
        return Thing::create<RobotoSnakeRingHead>(RobotoSnakeRingHead::Settings{.x = at.x, .y = at.y});
    });
    // A copter spawned at a point flies 100 px down from it, then goes.
    Thing::registerMaker<Robotocopter>("Robotocopter", [](const Vector2D& world) {
        const Vector2D at = onScreen(world);
        // For a screen point of 150, 80 the trail leads to 150, 180.
        auto copter = Thing::create<Robotocopter>(Robotocopter::Trail{{at.x, at.y + 100}});
        // Without this call the copter would not start at the spawn point, since the trail holds
        // just the end of the flight.
        copter->setScreenPosition(at.x, at.y);
        return copter;
    });
    Thing::registerMaker<RobotocopterGunner>("RobotocopterGunner", [](const Vector2D& world) {
        const Vector2D at = onScreen(world);
        // The gunner takes the plain copter's trail type, so it flies the same 100 px straight
        // down.
        auto copter = Thing::create<RobotocopterGunner>(Robotocopter::Trail{{at.x, at.y + 100}});
        copter->setScreenPosition(at.x, at.y);
        return copter;
    });
}

}  // namespace game
