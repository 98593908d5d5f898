/*
 * Gives each distinct name a one-bit mask from its place in the list: the third name stored gets 1
 * << 2 = 4.
 */
#include "game/physics/SimpleCategoryRegistry.hpp"

#include <algorithm>
#include <stdexcept>

namespace game {

std::uint32_t SimpleCategoryRegistry::add(std::string_view name) {
    // A registered name has a nonzero bit, so 0 here means the name is new.
    if (const std::uint32_t b = bit(name)) return b;
    if (names_.size() >= MAX_CATEGORIES) {
        throw std::runtime_error("Error: no free collision category bit for '" + std::string(name) + "'");
    }
    names_.emplace_back(name);
    return std::uint32_t{1} << (names_.size() - 1);
}

std::uint32_t SimpleCategoryRegistry::bit(std::string_view name) const {
    const auto it = std::find(names_.begin(), names_.end(), name);
    if (it == names_.end()) return 0;
    return std::uint32_t{1} << static_cast<unsigned>(it - names_.begin());
}

}  // namespace game
