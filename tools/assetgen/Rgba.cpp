/*
 * Builds and varies colours, each result being a new value.
 */
#include "tools/assetgen/Rgba.hpp"

#include <algorithm>

namespace assetgen {

Rgba Rgba::hex(std::uint32_t rgb, std::uint8_t alpha) {
    return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), alpha};
}

Rgba Rgba::shade(double f) const {
    auto ch = [f](std::uint8_t v) {
        // For a channel of 100, f 0.5 gives 50 and f 1.2 gives 100 + 155 * 0.2 = 131.
        double o = f <= 1 ? v * f : v + (255 - v) * (f - 1);
        return std::uint8_t(std::clamp(o, 0.0, 255.0));
    };
    return {ch(r), ch(g), ch(b), a};
}

Rgba Rgba::withAlpha(std::uint8_t alpha) const {
    return {r, g, b, alpha};
}

}  // namespace assetgen
