#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/physics/CategoryRegistry.hpp"

namespace game {

/// A plain registry: bits from the lowest upwards in order of registration, at most 32 names.
class SimpleCategoryRegistry final : public CategoryRegistry {
  public:
    /// The number of bits of a category set.
    static constexpr std::size_t MAX_CATEGORIES = 32;

    /// Registers name with the next free bit, or returns its bit; throws when all 32 bits are taken.
    std::uint32_t add(std::string_view name) override;
    /// The bit of name, 0 when it was never registered.
    std::uint32_t bit(std::string_view name) const override;
    /// How many names are registered.
    std::size_t size() const { return names_.size(); }

  private:
    std::vector<std::string> names_;
};

}  // namespace game
