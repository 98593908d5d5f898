#pragma once

#include <cstdint>

namespace assetgen {

/// An RGBA colour, 8 bits a channel.
struct Rgba final {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    /// The colour from 0xRRGGBB and an alpha.
    static Rgba hex(std::uint32_t rgb, std::uint8_t alpha = 255);
    /// The colour scaled toward black (f < 1) or white (f > 1).
    Rgba shade(double f) const;
    /// The same colour with another alpha.
    Rgba withAlpha(std::uint8_t alpha) const;
};

}  // namespace assetgen
