#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/device/OverlayNode.hpp"
#include "engine/display/Bitmap.hpp"

namespace eng {

class Texture;

/// An image of the overlay, built into the application (PNG bytes or pixels), drawn stretched to its size.
class OverlayImage final : public OverlayNode {
  public:
    /// An image of the pixels' size.
    explicit OverlayImage(Bitmap pixels);
    /// An image sharing another's pixels (two copies of one picture), of the texture's size.
    explicit OverlayImage(std::shared_ptr<Texture> texture);
    /// An image decoded from PNG bytes; throws std::runtime_error naming `name` when they do not decode.
    static std::shared_ptr<OverlayImage> fromPng(const std::uint8_t* data, std::size_t size,
                                                 const std::string& name = "image");
    /// Decodes PNG bytes to RGBA; throws std::runtime_error naming `name` when they do not decode.
    static Bitmap decodePng(const std::uint8_t* data, std::size_t size, const std::string& name = "image");

    double width() const override { return width_; }
    double height() const override { return height_; }
    void setWidth(double w) { width_ = w; }
    void setHeight(double h) { height_ = h; }
    void setSize(double w, double h) { width_ = w, height_ = h; }
    /// The pixels shown.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// The size of the pixels.
    int naturalWidth() const { return naturalWidth_; }
    int naturalHeight() const { return naturalHeight_; }
    /// Sets the height and the width that keeps the picture's proportions.
    void scaleToHeight(double h);
    /// Sets the width and the height that keeps the picture's proportions.
    void scaleToWidth(double w);

  protected:
    void drawSelf(Renderer& renderer, double gx, double gy, double alpha) override;

  private:
    std::shared_ptr<Texture> texture_;
    int naturalWidth_;
    int naturalHeight_;
    double width_;
    double height_;
};

}  // namespace eng
