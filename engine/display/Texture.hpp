#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/Bitmap.hpp"
#include "engine/display/Point.hpp"
#include "engine/display/Rect.hpp"
#include "engine/display/TextureSource.hpp"

namespace eng {

/// What an image shows: a base texture (file or program-drawn pixels), a region of one (an atlas SubTexture
/// with its trim frame), or a solid colour. Sizes are logical px: texture px / scale. Sampling is always
/// nearest.
class Texture final {
  public:
    /// A base texture over pixels the program drew (and may change through editPixels).
    static std::shared_ptr<Texture> fromBitmap(Bitmap pixels, double scale = 1);
    /// A base texture read from a PNG file; throws with the file name when it cannot.
    static std::shared_ptr<Texture> fromPng(const std::string& path, double scale = 1);
    /// A w x h (logical px) texture of one colour (0xRRGGBB) and alpha.
    static std::shared_ptr<Texture> solid(double width, double height, std::uint32_t rgb, double alpha = 1);
    /// A region of `base` (rect in the base's logical px). `frame` is the untrimmed frame relative to the
    /// region (x, y are usually <= 0); `rotated` means the region holds the image turned 90 degrees
    /// clockwise.
    static std::shared_ptr<Texture> region(const std::shared_ptr<Texture>& base, Rect region,
                                           std::optional<Rect> frame = std::nullopt, bool rotated = false);

    /// Logical size; for a trimmed region, the untrimmed frame size.
    double width() const { return frame_ ? frame_->width : regionWidth(); }
    double height() const { return frame_ ? frame_->height : regionHeight(); }
    double scale() const { return scale_; }
    /// The untrimmed frame relative to the region, if any.
    const std::optional<Rect>& frame() const { return frame_; }
    bool rotated() const { return rotated_; }
    /// Where the stored pixels lie inside the untrimmed frame (logical px).
    Rect trimRect() const;
    /// The region in the source's pixels (as stored, so swapped when rotated).
    const Rect& sourceRect() const { return pxRect_; }
    /// Texture coordinates in [0, 1] of the source for the corners top-left, top-right, bottom-right,
    /// bottom-left.
    std::array<Point, 4> uvs() const;

    const std::shared_ptr<TextureSource>& source() const { return source_; }
    /// Base textures only: the pixels to draw into; the next draw shows them.
    Bitmap& editPixels() { return source_->editPixels(); }
    /// The pixels this texture shows, untrimmed-region order (rotated regions are turned upright), for tests.
    Bitmap readPixels() const;

  private:
    Texture() = default;
    std::array<Point, 4> computeUvs() const;
    double regionWidth() const {
        return solidSize_ ? solidSize_->x : (rotated_ ? pxRect_.height : pxRect_.width) / scale_;
    }
    double regionHeight() const {
        return solidSize_ ? solidSize_->y : (rotated_ ? pxRect_.width : pxRect_.height) / scale_;
    }

    std::shared_ptr<TextureSource> source_;
    Rect pxRect_;
    std::optional<Rect> frame_;
    double scale_ = 1;
    bool rotated_ = false;
    std::optional<Point> solidSize_;
    // uvs() for the source's pixels of that version (a draw asks for them every frame).
    mutable std::array<Point, 4> uvs_{};
    mutable std::uint64_t uvsVersion_ = 0;
};

}  // namespace eng
