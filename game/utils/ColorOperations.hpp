#pragma once

#include <cstdint>

namespace game {

/// Blending of 24-bit RGB colours.
class ColorOperations final {
public:
    ColorOperations() = delete;

    /// Channel-wise blend color1 * amount + color2 * (1 - amount), truncated; color1 as given when amount > 1.
    /// Channels that an amount below 0 pushes out of 0..255 are clamped to it.
    static std::uint32_t compose(std::uint32_t color1, std::uint32_t color2, double amountOfColor1);
};

}  // namespace game
