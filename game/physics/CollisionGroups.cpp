/*
 * Registers the category names in a fixed order and joins their bits into masks; a name not yet
 * registered adds nothing, so addGroups comes first.
 */
#include "game/physics/CollisionGroups.hpp"

namespace game {

void CollisionGroups::addGroups(CategoryRegistry& registry) {
    for (const std::string_view name : REGISTRATION_ORDER) registry.add(name);
}

std::uint32_t CollisionGroups::bitsOf(const CategoryRegistry& registry,
                                      std::initializer_list<std::string_view> names) {
    std::uint32_t bits = 0;
    for (const std::string_view name : names) bits |= registry.bit(name);
    return bits;
}

}  // namespace game
