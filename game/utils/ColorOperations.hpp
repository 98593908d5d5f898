#pragma once

#include <cstdint>

namespace game {

/// Blending of 24-bit RGB colours.
class ColorOperations final {
  public:
    ColorOperations() = delete;

    /// Channel-wise blend color1 * amount + color2 * (1 - amount), truncated, channels clamped to 0..255
    /// (only an amount below 0 leaves that range); color1 unchanged when the amount is above 1.
    static std::uint32_t compose(std::uint32_t color1, std::uint32_t color2, double amountOfColor1);
};

}  // namespace game
