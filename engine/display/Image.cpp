/*
 * Draws one texture stretched to a set size, covering only the part of the frame that has stored
 * pixels. The constructor, setTexture and setSize all run place, which caches the drawn edges, and
 * drawnExtent and render read that cache. The texture is never null after construction, so the
 * other methods use it unchecked.
 */
#include "engine/display/Image.hpp"

#include <stdexcept>

#include "engine/display/Renderer.hpp"
#include "engine/display/Texture.hpp"

namespace eng {

Image::Image(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {
    if (!texture_) throw std::invalid_argument("Image needs a texture");
    w_ = texture_->width();
    h_ = texture_->height();
    place();
}

void Image::setTexture(std::shared_ptr<Texture> texture) {
    if (!texture) throw std::invalid_argument("Image needs a texture");
    if (texture == texture_) return;
    texture_ = std::move(texture);
    // Frames of one size and trim (most clips) leave the containers' extents as they are.
    if (place()) extentChanged();
}

void Image::readjustSize() {
    setSize(texture_->width(), texture_->height());
}

void Image::setSize(double width, double height) {
    // place runs before extentChanged, so whatever asks for the extent from then on meets the new
    // edges.
    if (width != w_ || height != h_) w_ = width, h_ = height, place(), extentChanged();
}

bool Image::place() {
    const bool shows = texture_->width() > 0 && texture_->height() > 0;
    double l = 0, t = 0, r = 0, b = 0;
    if (shows) {
        // The stored pixels cover only the trimmed part of the frame.
        const Rect trim = texture_->trimRect();
        // Scales from texture units to the set size: a texture 100 wide shown at 200 gives kx = 2,
        // so a trim from 10 to 40 lands at 20 to 80.
        const double kx = w_ / texture_->width(), ky = h_ / texture_->height();
        l = trim.x * kx, t = trim.y * ky, r = trim.right() * kx, b = trim.bottom() * ky;
    }
    const bool same = shows == shows_ && l == l_ && t == t_ && r == r_ && b == b_;
    shows_ = shows, l_ = l, t_ = t, r_ = r, b_ = b;
    return !same;
}

DisplayObject::Extent Image::drawnExtent() const {
    if (!shows_) return {};
    return {.box = {l_, t_, r_ - l_, b_ - t_}, .any = true};
}

void Image::render(Renderer& renderer, const RenderState& parentState) {
    const RenderState s = childState(parentState);
    if (s.alpha <= 0 || !shows_) return;
    const Matrix& m = s.matrix;
    const std::array<Point, 4> corners = {m.apply({l_, t_}), m.apply({r_, t_}), m.apply({r_, b_}),
                                          m.apply({l_, b_})};
    renderer.drawQuad(texture_.get(), corners, {s.tint, s.tint, s.tint, s.tint}, s.alpha, s.blendMode);
}

}  // namespace eng
