#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class Thing;

/// How the Survival level makes its enemies and altars: every one by class name. A class with a maker here
/// takes the order's arguments; any other class the class registry knows is made there with its defaults at
/// the order's point; a name that is neither is a logged miss that makes nothing, so the level plays on
/// with whatever the build has.
class InfinityCast final {
  public:
    /// What to make: the class, its world point, its constructor arguments and settings by name (screen
    /// points among them, where the class takes those), and what it carries.
    struct Order {
        std::string className;
        double x = 0;
        double y = 0;
        std::map<std::string, double, std::less<>> args{};
        /// A carrier's riders, each made by its own order.
        std::vector<Order> riders{};

        /// The named argument, or the fallback when the order does not give it.
        double arg(std::string_view name, double fallback = 0) const;
    };
    using Maker = std::function<std::shared_ptr<Thing>(const Order&)>;

    InfinityCast() = delete;

    /// The object made for the order through its class's construction path, or null (logged) when the build
    /// has no such class.
    static std::shared_ptr<Thing> make(const Order& order);
    /// Puts (or, with an empty maker, takes away) the maker of a class.
    static void setMaker(const std::string& className, Maker maker);
    /// Back to the makers of the game's own classes.
    static void resetMakers();
    /// Whether a maker or the class registry knows the class.
    static bool knows(std::string_view className);
};

}  // namespace game
