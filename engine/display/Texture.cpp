/*
 * Builds textures as views onto shared pixel sources, then turns each view into texture
 * coordinates or a pixel copy. Regions share their base's source, so an edit through one shows in
 * all of them. Rectangles come in as logical px and are kept in source px as stored, which is what
 * the coordinate and read-back code works from.
 */
#include "engine/display/Texture.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace eng {

std::shared_ptr<Texture> Texture::fromBitmap(Bitmap pixels, double scale) {
    if (scale <= 0) throw std::invalid_argument("Texture scale must be positive");
    std::shared_ptr<Texture> t(new Texture());
    t->pxRect_ = {0, 0, static_cast<double>(pixels.width()), static_cast<double>(pixels.height())};
    t->source_ = std::make_shared<TextureSource>(std::move(pixels));
    t->scale_ = scale;
    return t;
}

std::shared_ptr<Texture> Texture::fromPng(const std::string& path, double scale) {
    return fromBitmap(Bitmap::loadPng(path), scale);
}

std::shared_ptr<Texture> Texture::solid(double width, double height, std::uint32_t rgb, double alpha) {
    // Alpha is clamped, then rounded to a byte: 0.5 gives 127.5, hence 128. It fills the low byte,
    // below the shifted colour.
    const auto a = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    auto t = fromBitmap(Bitmap(1, 1, (rgb << 8) | a));
    // One texel stretched over the whole size.
    t->solidSize_ = Point{width, height};
    return t;
}

std::shared_ptr<Texture> Texture::region(const std::shared_ptr<Texture>& base, Rect region,
                                         std::optional<Rect> frame, bool rotated) {
    if (!base) throw std::invalid_argument("Texture::region needs a base texture");
    std::shared_ptr<Texture> t(new Texture());
    t->source_ = base->source_;
    t->scale_ = base->scale_;
    const double s = base->scale_;
    // A stored rotated region is as tall as the image is wide.
    const double w = rotated ? region.height : region.width, h = rotated ? region.width : region.height;
    // The rectangle is relative to the base's own, so regions of regions add up. An upright 10 x
    // 20 rotated region at scale 2 is stored as 40 x 20 source px.
    t->pxRect_ = {base->pxRect_.x + region.x * s, base->pxRect_.y + region.y * s, w * s, h * s};
    t->frame_ = frame;
    t->rotated_ = rotated;
    return t;
}

Rect Texture::trimRect() const {
    if (!frame_) return {0, 0, regionWidth(), regionHeight()};
    return {-frame_->x, -frame_->y, regionWidth(), regionHeight()};
}

std::array<Point, 4> Texture::uvs() const {
    // Source versions start at 1 and the cached one at 0, so the first call computes. Later calls
    // recompute only after the pixels changed, since new pixels may have another size.
    if (uvsVersion_ == source_->version()) return uvs_;
    uvsVersion_ = source_->version();
    return uvs_ = computeUvs();
}

std::array<Point, 4> Texture::computeUvs() const {
    const double sw = source_->pixels().width(), sh = source_->pixels().height();
    const double l = pxRect_.x / sw, t = pxRect_.y / sh;
    const double r = (pxRect_.x + pxRect_.width) / sw, b = (pxRect_.y + pxRect_.height) / sh;
    if (!rotated_) return {Point{l, t}, Point{r, t}, Point{r, b}, Point{l, b}};
    // Stored turned clockwise: the image's top-left sits at the region's top-right.
    return {Point{r, t}, Point{r, b}, Point{l, b}, Point{l, t}};
}

Bitmap Texture::readPixels() const {
    const Bitmap& px = source_->pixels();
    Bitmap stored = px.crop(static_cast<int>(pxRect_.x), static_cast<int>(pxRect_.y),
                            static_cast<int>(pxRect_.width), static_cast<int>(pxRect_.height));
    if (!rotated_) return stored;
    Bitmap upright(stored.height(), stored.width());
    // Undoes the clockwise turn: upright (0, 0) reads the stored top-right texel, and moving down
    // a row moves one column left in the stored pixels.
    for (int y = 0; y < upright.height(); ++y)
        for (int x = 0; x < upright.width(); ++x)
            upright.setPixel(x, y, stored.pixel(stored.width() - 1 - y, x));
    return upright;
}

}  // namespace eng
