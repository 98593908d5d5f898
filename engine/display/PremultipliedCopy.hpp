#pragma once

#include <pixman.h>

#include <cstdint>
#include <vector>

#include "engine/display/Bitmap.hpp"

namespace eng {

/// A texture's pixels premultiplied and tinted, as pixman composites them: the same pixels twice, one image
/// sampled texel for pixel and one through a transform (scaled or mirrored), so neither changes kind.
class PremultipliedCopy final {
  public:
    PremultipliedCopy() = default;
    PremultipliedCopy(const PremultipliedCopy&) = delete;
    PremultipliedCopy& operator=(const PremultipliedCopy&) = delete;
    ~PremultipliedCopy();

    /// Makes the copy of these pixels under this tint (0xRRGGBB), keeping the storage of the last one.
    void make(const Bitmap& px, std::uint32_t tintRgb, std::uint64_t sourceVersion);
    bool holds(std::uint32_t tintRgb, std::uint64_t sourceVersion) const {
        return plain_ && tint_ == (tintRgb & 0xFFFFFF) && version_ == sourceVersion;
    }
    std::uint32_t tint() const { return tint_; }
    pixman_image_t* plain() const { return plain_; }
    pixman_image_t* mapped() const { return mapped_; }

    /// Makes a mapped image's transform now: pixman makes its room at the first transform set, and a draw
    /// must not allocate.
    static void holdTransform(pixman_image_t* mapped) {
        pixman_transform_t scaled;
        pixman_transform_init_scale(&scaled, 2 * pixman_fixed_1, 2 * pixman_fixed_1);  // not the identity
        pixman_image_set_transform(mapped, &scaled);
    }

    /// One RGBA texel under a tint, premultiplied, as ARGB.
    static std::uint32_t texel(const std::uint8_t* t, std::uint32_t tintRgb) {
        const unsigned a = t[3];
        unsigned r = t[0], g = t[1], b = t[2];
        if ((tintRgb & 0xFFFFFF) != 0xFFFFFF)
            r = mul(r, (tintRgb >> 16) & 0xFF), g = mul(g, (tintRgb >> 8) & 0xFF), b = mul(b, tintRgb & 0xFF);
        if (a < 255) r = mul(r, a), g = mul(g, a), b = mul(b, a);
        return a << 24 | r << 16 | g << 8 | b;
    }

  private:
    // x * y / 255, rounded.
    static unsigned mul(unsigned x, unsigned y) {
        const unsigned v = x * y + 128;
        return (v + (v >> 8)) >> 8;
    }
    void release();

    std::vector<std::uint32_t> pixels_;
    int width_ = 0;
    std::uint32_t tint_ = 0;
    std::uint64_t version_ = 0;
    pixman_image_t* plain_ = nullptr;
    pixman_image_t* mapped_ = nullptr;
};

}  // namespace eng
