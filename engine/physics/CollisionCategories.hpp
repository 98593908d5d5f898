#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

/// Named collision categories, each with its own bit of a 32-bit set, given from the lowest bit upwards.
class CollisionCategories final {
  public:
    static constexpr std::size_t kMaxCategories = 32;

    /// Registers a name and returns its bit; a name already registered keeps its bit. Throws past 32 names.
    std::uint32_t add(std::string_view name);
    /// The bit of a registered name; throws std::invalid_argument for an unknown one.
    std::uint32_t bit(std::string_view name) const;
    /// Whether the name is registered.
    bool has(std::string_view name) const;
    /// Number of registered names.
    std::size_t size() const { return bits_.size(); }
    /// Forgets every name; the next one registered gets the lowest bit again.
    void clear() { bits_.clear(); }

  private:
    std::unordered_map<std::string, std::uint32_t> bits_;
};

}  // namespace eng
