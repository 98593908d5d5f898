#include "game/levels/infinity/InfinityCast.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "engine/framework/ClassRegistry.hpp"
#include "engine/framework/GameObject.hpp"
#include "game/Thing.hpp"

namespace game {

namespace {

using Makers = std::map<std::string, InfinityCast::Maker, std::less<>>;

// The classes whose arguments matter to Survival, each made through its own constructor.
Makers ownMakers() {
    Makers makers;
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
