/*
 * Mixes two colours by blending red, green and blue separately and joining the results with OR.
 */
#include "game/utils/ColorOperations.hpp"

#include <cmath>

namespace game {

namespace {

// Returns the channel already shifted back into place. Blending 0xFF with 0x00 at 0.5 gives 127.5,
// cut to 127.
std::uint32_t blendChannel(std::uint32_t c1, std::uint32_t c2, int shift, double amount) {
    const double a = static_cast<double>((c1 >> shift) & 0xFFu);
    const double b = static_cast<double>((c2 >> shift) & 0xFFu);
    // fmax/fmin also turn a NaN amount into 0 rather than an undefined conversion.
    const double v = std::fmin(std::fmax(std::trunc(a * amount + b * (1 - amount)), 0.0), 255.0);
    return static_cast<std::uint32_t>(v) << shift;
}

}  // namespace

std::uint32_t ColorOperations::compose(std::uint32_t color1, std::uint32_t color2, double amountOfColor1) {
    // This path returns color1 with its upper bits too, while a blend keeps only the lower 24.
    if (amountOfColor1 > 1) return color1;
    return blendChannel(color1, color2, 16, amountOfColor1) |
           blendChannel(color1, color2, 8, amountOfColor1) | blendChannel(color1, color2, 0, amountOfColor1);
}

}  // namespace game
