#include "engine/display/TextureSource.hpp"

#include <utility>

namespace eng {

TextureSource::TextureSource(Bitmap pixels) : pixels_(std::move(pixels)) {
    pixels_.zeroTransparentRgb();
}

Bitmap& TextureSource::editPixels() {
    ++version_;
    dirty_ = true;
    return pixels_;
}

void TextureSource::setPixels(Bitmap pixels) {
    pixels_ = std::move(pixels);
    pixels_.zeroTransparentRgb();
    ++version_;
}

void TextureSource::normalise() const {
    if (!dirty_) return;
    pixels_.zeroTransparentRgb();
    dirty_ = false;
}

}  // namespace eng
