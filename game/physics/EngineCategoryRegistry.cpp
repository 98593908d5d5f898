/*
 * Creates the game's one category registry on first use.
 */
#include "game/physics/EngineCategoryRegistry.hpp"

namespace game {

EngineCategoryRegistry& EngineCategoryRegistry::instance() {
    static EngineCategoryRegistry registry;
    return registry;
}

}  // namespace game
