#include "engine/display/Image.hpp"

#include <stdexcept>

#include "engine/display/Renderer.hpp"
#include "engine/display/Texture.hpp"

namespace eng {

Image::Image(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {
    if (!texture_) throw std::invalid_argument("Image needs a texture");
    readjustSize();
}

void Image::setTexture(std::shared_ptr<Texture> texture) {
    if (!texture) throw std::invalid_argument("Image needs a texture");
    if (texture == texture_) return;
    const Extent before = drawnExtent();
    texture_ = std::move(texture);
    // Frames of one size and trim (most clips) leave the containers' extents as they are.
    const Extent after = drawnExtent();
    if (after.any != before.any || !(after.box == before.box)) extentChanged();
}

void Image::readjustSize() {
    setSize(texture_->width(), texture_->height());
}

void Image::setSize(double width, double height) {
    if (width != w_ || height != h_) w_ = width, h_ = height, extentChanged();
}

Rect Image::drawnRect() const {
    // The stored pixels cover only the trimmed part of the frame.
    const Rect t = texture_->trimRect();
    const double kx = w_ / texture_->width(), ky = h_ / texture_->height();
    return {t.x * kx, t.y * ky, t.right() * kx - t.x * kx, t.bottom() * ky - t.y * ky};
}

DisplayObject::Extent Image::drawnExtent() const {
    if (texture_->width() <= 0 || texture_->height() <= 0) return {};
    return {.box = drawnRect(), .any = true};
}

void Image::render(Renderer& renderer, const RenderState& parentState) {
    const RenderState s = childState(parentState);
    if (s.alpha <= 0 || texture_->width() <= 0 || texture_->height() <= 0) return;
    const Rect t = texture_->trimRect();
    const double kx = w_ / texture_->width(), ky = h_ / texture_->height();
    const double l = t.x * kx, top = t.y * ky, r = t.right() * kx, b = t.bottom() * ky;
    const Matrix& m = s.matrix;
    const std::array<Point, 4> corners = {m.apply({l, top}), m.apply({r, top}), m.apply({r, b}),
                                          m.apply({l, b})};
    renderer.drawQuad(texture_.get(), corners, {s.tint, s.tint, s.tint, s.tint}, s.alpha, s.blendMode);
}

}  // namespace eng
