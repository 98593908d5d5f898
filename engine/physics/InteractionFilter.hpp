#pragma once

#include <cstdint>

namespace eng {

/// What a body is (categories) and what it notices (mask), as 32-bit sets of category bits.
struct InteractionFilter {
    std::uint32_t categories = 0;
    std::uint32_t mask = 0;

    /// Two filters meet when each one's categories share a bit with the other's mask; empty sets meet
    /// nothing.
    bool meets(const InteractionFilter& other) const {
        return (categories & other.mask) != 0 && (other.categories & mask) != 0;
    }
};

}  // namespace eng
