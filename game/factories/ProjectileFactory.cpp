/*
 * Wraps a pool of the given class and starts it at once, subscribing the hooks before any draw.
 */
#include "game/factories/ProjectileFactory.hpp"

namespace game {

ProjectileFactory::ProjectileFactory(const eng::ClassRef& projectileClass, eng::State& stateToAdd,
                                     const std::string& name)
    : Factory(stateToAdd, poolOf(stateToAdd, projectileClass, name, 1)) {
    start();
}

}  // namespace game
