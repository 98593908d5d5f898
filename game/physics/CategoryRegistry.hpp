#pragma once

#include <cstdint>
#include <string_view>

namespace game {

/// The registry that gives each collision category name its own bit; the physics space implements it.
class CategoryRegistry {
  public:
    virtual ~CategoryRegistry() = default;
    /// Registers name with the next free bit, or returns the bit it already has.
    virtual std::uint32_t add(std::string_view name) = 0;
    /// The bit of a registered name (0 for a name never registered).
    virtual std::uint32_t bit(std::string_view name) const = 0;
};

}  // namespace game
