#include "game/levels/infinity/InfinityCast.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "engine/framework/ClassRegistry.hpp"
#include "engine/framework/GameObject.hpp"
#include "game/Thing.hpp"
#include "game/enemies/minions/RobotoPizza.hpp"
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
    Makers makers;
    makers["Turret"] = [](const InfinityCast::Order& o) -> std::shared_ptr<Thing> {
        return Thing::create<Turret>(
            o.arg("X", o.x), o.arg("Y", o.y), o.arg("timeToShoot", Turret::DEFAULT_TIME_TO_SHOOT),
            static_cast<int>(o.arg("numberOfShots", Turret::DEFAULT_NUMBER_OF_SHOTS)));
    };
    makers["RobotoPizza"] = [](const InfinityCast::Order& o) { return at(Thing::create<RobotoPizza>(), o); };
    makers["AltarBaseRandomItem"] = [](const InfinityCast::Order& o) -> std::shared_ptr<Thing> {
        return Thing::create<AltarBaseRandomItem>(o.x, o.y, o.arg("x2", o.x), o.arg("y2", o.y));
    };
    return makers;
}

Makers& makers() {
    static Makers table = ownMakers();
    return table;
}

}  // namespace

double InfinityCast::Order::arg(std::string_view name, double fallback) const {
    const auto it = args.find(name);
    return it == args.end() ? fallback : it->second;
}

std::shared_ptr<Thing> InfinityCast::make(const Order& order) {
    std::shared_ptr<Thing> made;
    if (const auto it = makers().find(order.className); it != makers().end()) {
        made = it->second(order);
        if (made && made->className() == "GameObject") made->setClassName(order.className);
    } else {
        made = Thing::spawn(order.className, order.x, order.y);
    }
    if (!made) eng::log::debug("WARNING: Survival: no class " + order.className + ", nothing made");
    return made;
}

void InfinityCast::setMaker(const std::string& className, Maker maker) {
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
