/*
 * Converts RGBA bytes into premultiplied ARGB pixels and wraps that one buffer in two pixman
 * images. The images point into pixels_ without owning it, so they are released before the buffer
 * is resized.
 */
#include "engine/display/PremultipliedCopy.hpp"

#include <algorithm>

namespace eng {

PremultipliedCopy::~PremultipliedCopy() {
    release();
}

void PremultipliedCopy::make(const Bitmap& px, std::uint32_t tintRgb, std::uint64_t sourceVersion) {
    const int w = std::max(1, px.width()), h = std::max(1, px.height());
    const std::size_t n = static_cast<std::size_t>(w) * h;
    if (n != pixels_.size() || w != width_) {
        release();
        pixels_.assign(n, 0);
        width_ = w;
        plain_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, pixels_.data(), w * 4);
        mapped_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, pixels_.data(), w * 4);
        pixman_image_set_filter(mapped_, PIXMAN_FILTER_NEAREST, nullptr, 0);
        holdTransform(mapped_);
    }
    if (!px.empty()) {
        const std::uint8_t* t = px.data();
        // RGBA 200, 100, 50, 128 under a white tint is stored as A 128, R 100, G 50, B 25.
        for (std::size_t i = 0; i < n; ++i, t += 4) pixels_[i] = texel(t, tintRgb);
    }
    tint_ = tintRgb & 0xFFFFFF;
    version_ = sourceVersion;
}

void PremultipliedCopy::release() {
    if (plain_) pixman_image_unref(plain_);
    if (mapped_) pixman_image_unref(mapped_);
    plain_ = mapped_ = nullptr;
}

}  // namespace eng
