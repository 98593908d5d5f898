#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// An RGBA image in memory, 8 bits a channel, rows top to bottom (bytes R, G, B, A per pixel).
class Bitmap final {
  public:
    Bitmap() = default;
    /// A w x h image filled with one 0xRRGGBBAA colour.
    Bitmap(int width, int height, std::uint32_t rgba = 0);

    /// The widest and tallest PNG that loads: a larger one is refused from its header, before decoding.
    static constexpr std::uint32_t kMaxPngSide = 4096;

    /// Reads a PNG file; throws with the file name when it cannot, or when it is larger than kMaxPngSide a
    /// side.
    static Bitmap loadPng(const std::string& path);
    /// Writes a PNG file; throws with the file name when it cannot.
    void savePng(const std::string& path) const;
    /// The PNG file's bytes; throws when it cannot encode.
    std::vector<std::uint8_t> encodePng() const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    /// Pixel as 0xRRGGBBAA; (x, y) must be inside.
    std::uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t rgba);
    /// Fills a rectangle (clipped to the image).
    void fill(int x, int y, int w, int h, std::uint32_t rgba);
    /// Sets the colour of fully transparent pixels to black, so modes that ignore alpha show black there.
    void zeroTransparentRgb();
    /// A copy of a rectangle (clipped to the image).
    Bitmap crop(int x, int y, int w, int h) const;

    std::uint8_t* data() { return bytes_.data(); }
    const std::uint8_t* data() const { return bytes_.data(); }
    int pitch() const { return width_ * 4; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace eng
