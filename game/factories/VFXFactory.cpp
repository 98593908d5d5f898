/*
 * Ties a pool to one effect class and starts it during construction, so callers need no separate
 * start call.
 */
#include "game/factories/VFXFactory.hpp"

namespace game {

VFXFactory::VFXFactory(const eng::ClassRef& projectileClass, eng::State& stateToAdd, const std::string& name)
    : Factory(stateToAdd, poolOf(stateToAdd, projectileClass, name, 1)) {
    start();
}

void VFXFactory::initialize() {
    objectPool()->makeAhead(MADE_AHEAD);
}

}  // namespace game
