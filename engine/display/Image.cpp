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
    texture_ = std::move(texture);
}

void Image::readjustSize() {
    w_ = texture_->width();
    h_ = texture_->height();
}

void Image::render(Renderer& renderer, const RenderState& parentState) {
    const RenderState s = childState(parentState);
    if (s.alpha <= 0 || texture_->width() <= 0 || texture_->height() <= 0) return;
    // The stored pixels cover only the trimmed part of the frame.
    const Rect t = texture_->trimRect();
    const double kx = w_ / texture_->width(), ky = h_ / texture_->height();
    const double l = t.x * kx, top = t.y * ky, r = t.right() * kx, b = t.bottom() * ky;
    const Matrix& m = s.matrix;
    const std::array<Point, 4> corners = {m.apply({l, top}), m.apply({r, top}), m.apply({r, b}),
                                          m.apply({l, b})};
    renderer.drawQuad(texture_.get(), corners, {s.tint, s.tint, s.tint, s.tint}, s.alpha, s.blendMode);
}

}  // namespace eng
