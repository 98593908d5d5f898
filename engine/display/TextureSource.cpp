/*
 * Holds pixels with a version that rises on each edit or replacement, so readers can tell when
 * cached results are stale.
 */
#include "engine/display/TextureSource.hpp"

#include <utility>

namespace eng {

TextureSource::TextureSource(Bitmap pixels) : pixels_(std::move(pixels)) {
    pixels_.zeroTransparentRgb();
}

Bitmap& TextureSource::editPixels() {
    // The bump comes with the call, not with the writes, so ask again for each new round of
    // drawing.
    ++version_;
    dirty_ = true;
    return pixels_;
}

void TextureSource::setPixels(Bitmap pixels) {
    pixels_ = std::move(pixels);
    pixels_.zeroTransparentRgb();
    ++version_;
}

bool TextureSource::opaque() const {
    if (opaqueVersion_ != version_) {
        opaque_ = !pixels_.empty();
        const std::uint8_t* p = pixels_.data();
        const std::size_t n = static_cast<std::size_t>(pixels_.pitch()) * pixels_.height();
        // Alpha is every fourth byte, starting at 3. The scan stops at the first value below 255;
        // an empty bitmap counts as not opaque.
        for (std::size_t i = 3; i < n && opaque_; i += 4) opaque_ = p[i] == 255;
        opaqueVersion_ = version_;
    }
    return opaque_;
}

void TextureSource::normalise() const {
    if (!dirty_) return;
    pixels_.zeroTransparentRgb();
    dirty_ = false;
}

}  // namespace eng
