/*
 * Turns an Order, a class name with a point and named numbers, into a live Thing. A table of
 * makers is asked first and Thing::spawn gets the names it lacks, so a maker overrides the class
 * registry. That table is one function-local static shared by make, knows, setMaker and
 * resetMakers, so a changed maker holds for later orders until it is reset. A carrier's maker
 * calls make again for its riders, which lets orders nest.
 */
#include "game/levels/infinity/InfinityCast.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/framework/ClassRegistry.hpp"
#include "engine/framework/GameObject.hpp"
#include "game/Thing.hpp"
#include "game/enemies/minions/BrawnyRoboto.hpp"
#include "game/enemies/minions/LaseRoboto.hpp"
#include "game/enemies/minions/LaseRobotoStopped.hpp"
#include "game/enemies/minions/RobotoCatapult.hpp"
#include "game/enemies/minions/RobotoConveyer1x1.hpp"
#include "game/enemies/minions/RobotoConveyerTsunamiStone.hpp"
#include "game/enemies/minions/RobotoPizza.hpp"
#include "game/enemies/minions/RobotoPizzaStopped.hpp"
#include "game/enemies/minions/RobotoSnakeRingHead.hpp"
#include "game/enemies/minions/RobotoSniffer.hpp"
#include "game/enemies/minions/RunawayMan.hpp"
#include "game/enemies/minions/Turret.hpp"
#include "game/items/AltarBaseRandomItem.hpp"

namespace game {

namespace {

using Makers = std::map<std::string, InfinityCast::Maker, std::less<>>;

std::shared_ptr<Thing> at(std::shared_ptr<Thing> thing, const InfinityCast::Order& order) {
    thing->setPosition(order.x, order.y);
    return thing;
}

// The classes whose arguments matter to Survival, each made through its own constructor.
Makers ownMakers() {
    // Built afresh on each call, which is what lets resetMakers restore the starting table.
    Makers makers;
    makers["Turret"] = [](const InfinityCast::Order& o) -> std::shared_ptr<Thing> {
        // The arguments X and Y, in capitals, override the order's point here. The cast drops a
        // fraction, so 3.9 shots become 3.
        return Thing::create<Turret>(Turret::Settings{
            .x = o.arg("X", o.x),
            .y = o.arg("Y", o.y),
            .timeToShoot = o.arg("timeToShoot", Turret::DEFAULT_TIME_TO_SHOOT),
            .numberOfShots = static_cast<int>(o.arg("numberOfShots", Turret::DEFAULT_NUMBER_OF_SHOTS))});
    };
    makers["RobotoPizza"] = [](const InfinityCast::Order& o) { return at(Thing::create<RobotoPizza>(), o); };
    makers["AltarBaseRandomItem"] = [](const InfinityCast::Order& o) -> std::shared_ptr<Thing> {
        // Without x2 and y2 the second point falls on the first.
        return Thing::create<AltarBaseRandomItem>(o.x, o.y, o.arg("x2", o.x), o.arg("y2", o.y));
    };
    makers["RobotoCatapult"] = [](const InfinityCast::Order& o) {
        return at(Thing::create<RobotoCatapult>(), o);
    };
    makers["LaseRoboto"] = [](const InfinityCast::Order& o) -> std::shared_ptr<Thing> {
        auto laser = Thing::create<LaseRoboto>();
        // These fields are their own fallbacks, so an argument the order leaves out keeps what the
        // constructor set. The two speeds below are scaled instead: a factor of 2 doubles the
        // default, and a missing one multiplies by 1.
        laser->yToStopAndFire = o.arg("yToStopAndFire", laser->yToStopAndFire);
        laser->startAngle = o.arg("startAngle", laser->startAngle);
        laser->stopAngle = o.arg("stopAngle", laser->stopAngle);
        laser->durationCharge = o.arg("durationCharge", laser->durationCharge);
        laser->durationAfter = o.arg("durationAfter", laser->durationAfter);
        laser->laserRotationSpeed *= o.arg("laserRotationSpeedFactor", 1);
        laser->rearmingRotationSpeed *= o.arg("rearmingRotationSpeedFactor", 1);
        return at(laser, o);
    };
    // It falls onto its own screen point: the entry's point is not used.
    makers["BrawnyRoboto"] = [](const InfinityCast::Order&) -> std::shared_ptr<Thing> {
        return Thing::create<BrawnyRoboto>();
    };
    makers["RobotoPizzaStopped"] = [](const InfinityCast::Order& o) {
        return at(Thing::create<RobotoPizzaStopped>(), o);
    };
    makers["LaseRobotoStopped"] = [](const InfinityCast::Order& o) -> std::shared_ptr<Thing> {
        // Flags travel as numbers: anything but 0 is true, and so is a missing flag. The order's
        // point is not used here, unlike in the LaseRoboto maker.
        auto laser =
            Thing::create<LaseRobotoStopped>(o.arg("hasWheel", 1) != 0, o.arg("immediateLaser", 1) != 0,
                                             o.arg("blinksWhenLaserIsFired", 1) != 0);
        laser->durationFire = o.arg("durationFire", laser->durationFire);
        laser->durationAfter = o.arg("durationAfter", laser->durationAfter);
        laser->durationCharge = o.arg("durationCharge", laser->durationCharge);
        laser->setRotation(o.arg("rotation", laser->rotation()));
        return laser;
    };
    makers["RobotoConveyer1x1"] = [](const InfinityCast::Order& o) -> std::shared_ptr<Thing> {
        // The glide takes both its ends from the arguments, not from the order's x and y, and an
        // end left out is 0. Each rider goes through make as an order of its own; one that is not
        // a Piece is not attached.
        auto conveyer =
            Thing::create<RobotoConveyer1x1>(RobotoConveyer1x1::Glide{.x = o.arg("x"),
                                                                      .y = o.arg("y"),
                                                                      .toX = o.arg("toX"),
                                                                      .toY = o.arg("toY"),
                                                                      .tweenTime = o.arg("tweenTime", 1)});
        // A rider the build lacks leaves the carrier empty.
        for (const auto& rider : o.riders)
            if (auto piece = std::dynamic_pointer_cast<Piece>(InfinityCast::make(rider)))
                conveyer->attachPiece(0, 0, piece);
        return conveyer;
    };
    makers["RobotoSnakeRingHead"] = [](const InfinityCast::Order& o) -> std::shared_ptr<Thing> {
        // A negative tailSize is raised to 0 before the cast, since converting a value such as -2
        // to an unsigned type is undefined; 3.7 becomes 3.
        return Thing::create<RobotoSnakeRingHead>(RobotoSnakeRingHead::Settings{
            .x = o.arg("x"),
            .y = o.arg("y"),
            .startDir = o.arg("startDir"),
            .startTime = o.arg("startTime"),
            .tailSize = static_cast<std::uint32_t>(std::max(0.0, o.arg("tailSize")))});
    };
    makers["RobotoConveyerTsunamiStone"] = [](const InfinityCast::Order&) -> std::shared_ptr<Thing> {
        return Thing::create<RobotoConveyerTsunamiStone>();
    };
    makers["RobotoSniffer"] = [](const InfinityCast::Order& o) {
        return at(Thing::create<RobotoSniffer>(), o);
    };
    // It comes down to the top of the screen by itself.
    makers["RunawayMan"] = [](const InfinityCast::Order& o) -> std::shared_ptr<Thing> {
        return Thing::create<RunawayMan>(
            RunawayMan::Settings{.type = static_cast<std::int32_t>(o.arg("type", RunawayMan::TYPE_NONE)),
                                 .maxLife = o.arg("maxLife", 100)});
    };
    return makers;
}

Makers& makers() {
    static Makers table = ownMakers();
    return table;
}

}  // namespace

double InfinityCast::Order::arg(std::string_view name, double fallback) const {
    // The map's std::less<> lets find take a string_view without building a string.
    const auto it = args.find(name);
    return it == args.end() ? fallback : it->second;
}

std::shared_ptr<Thing> InfinityCast::make(const Order& order) {
    std::shared_ptr<Thing> made;
    if (const auto it = makers().find(order.className); it != makers().end()) {
        made = it->second(order);
        // An object still carrying the plain name GameObject takes the ordered class name, so code
        // that asks for className gets the name it was made under.
        if (made && made->className() == "GameObject") made->setClassName(order.className);
    } else {
        made = Thing::spawn(order.className, order.x, order.y);
    }
    // A maker that returns null ends in this same warning, not just an unknown name.
    if (!made) eng::log::debug("WARNING: Survival: no class " + order.className + ", nothing made");
    return made;
}

void InfinityCast::setMaker(const std::string& className, Maker maker) {
    // Taking a maker away does not by itself make the class unknown: make then falls through to
    // Thing::spawn for that name.
    if (maker)
        makers()[className] = std::move(maker);
    else
        makers().erase(className);
}

void InfinityCast::resetMakers() {
    makers() = ownMakers();
}

bool InfinityCast::knows(std::string_view className) {
    return makers().count(className) > 0 ||
           eng::ClassRegistry<eng::GameObject>::instance().find(className) != nullptr;
}

}  // namespace game
