#pragma once

#include <cstdint>

namespace eng {

/// A colour with alpha, each channel in 0..1 (variances may be any size; particles clamp when drawn).
struct ParticleColor {
    double r = 0, g = 0, b = 0, a = 0;

    /// From 0xRRGGBB and an alpha.
    static ParticleColor fromRgb(std::uint32_t rgb, double alpha = 1) {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
    }
    /// The same alpha with the channels of 0xRRGGBB.
    ParticleColor withRgb(std::uint32_t rgb) const { return fromRgb(rgb, a); }
    bool operator==(const ParticleColor&) const = default;
};

}  // namespace eng
