/*
 * Holds a texture together with two sizes: the whole-pixel size of the picture and the size it is
 * drawn at. PNG bytes go through decodePng to a Bitmap, which the pixel constructor turns into a
 * texture. Drawing stretches that texture over the drawn size, so resizing never touches the
 * pixels.
 */
#include "engine/device/OverlayImage.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <stdexcept>

#include "engine/display/Renderer.hpp"
#include "engine/display/SurfacePixels.hpp"
#include "engine/display/Texture.hpp"

namespace eng {

OverlayImage::OverlayImage(Bitmap pixels)
    : naturalWidth_(pixels.width()),
      naturalHeight_(pixels.height()),
      width_(pixels.width()),
      height_(pixels.height()) {
    // Filled in the body because the member initialisers must read the size before the pixels are
    // moved away.
    texture_ = Texture::fromBitmap(std::move(pixels));
}

OverlayImage::OverlayImage(std::shared_ptr<Texture> texture)
    : texture_(std::move(texture)),
      naturalWidth_(texture_ ? static_cast<int>(std::lround(texture_->width())) : 0),
      naturalHeight_(texture_ ? static_cast<int>(std::lround(texture_->height())) : 0),
      width_(naturalWidth_),
      height_(naturalHeight_) {}

Bitmap OverlayImage::decodePng(const std::uint8_t* data, std::size_t size, const std::string& name) {
    SDL_RWops* rw = data && size ? SDL_RWFromConstMem(data, static_cast<int>(size)) : nullptr;
    // The 1 makes SDL_image close the stream itself, even when decoding fails.
    SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
    if (!loaded)
        throw std::runtime_error("Overlay image " + name + ": cannot decode the PNG (" + IMG_GetError() +
                                 ")");
    auto out = surfacePixels(loaded);
    if (!out) throw std::runtime_error("Overlay image " + name + ": " + SDL_GetError());
    return std::move(*out);
}

std::shared_ptr<OverlayImage> OverlayImage::fromPng(const std::uint8_t* data, std::size_t size,
                                                    const std::string& name) {
    return std::make_shared<OverlayImage>(decodePng(data, size, name));
}

void OverlayImage::scaleToHeight(double h) {
    height_ = h;
    // A 200 x 100 picture scaled to height 50 becomes 100 wide; a picture without height gets
    // width 0 instead of a division by zero.
    width_ = naturalHeight_ > 0 ? h * naturalWidth_ / naturalHeight_ : 0;
}

void OverlayImage::scaleToWidth(double w) {
    width_ = w;
    height_ = naturalWidth_ > 0 ? w * naturalHeight_ / naturalWidth_ : 0;
}

void OverlayImage::drawSelf(Renderer& renderer, double gx, double gy, double alpha) {
    if (!texture_ || naturalWidth_ <= 0 || naturalHeight_ <= 0 || width_ <= 0 || height_ <= 0) return;
    renderer.drawTexture(*texture_, {gx, gy, width_, height_}, alpha);
}

}  // namespace eng
