/*
 * Maps names to single bits for use in filters, numbering them by the map's size, which works
 * because names are only ever forgotten all together.
 */
#include "engine/physics/CollisionCategories.hpp"

#include <stdexcept>

namespace eng {

std::uint32_t CollisionCategories::add(std::string_view name) {
    const std::string key(name);
    if (auto it = bits_.find(key); it != bits_.end()) return it->second;
    if (bits_.size() >= kMaxCategories)
        throw std::length_error("collision categories: no free bit left for \"" + key + "\"");
    // With three names stored this gives 1 << 3 = 8. The limit above prevents a shift by 32, which
    // is undefined.
    const std::uint32_t bit = std::uint32_t{1} << bits_.size();
    bits_.emplace(key, bit);
    return bit;
}

std::uint32_t CollisionCategories::bit(std::string_view name) const {
    auto it = bits_.find(std::string(name));
    if (it == bits_.end())
        throw std::invalid_argument("collision categories: unknown category \"" + std::string(name) + "\"");
    return it->second;
}

bool CollisionCategories::has(std::string_view name) const {
    return bits_.count(std::string(name)) != 0;
}

}  // namespace eng
