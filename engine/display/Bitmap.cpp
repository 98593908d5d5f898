/*
 * Keeps an image as tightly packed RGBA bytes and moves it to and from PNG through SDL_image.
 * Loading checks the size in the header, decodes the file and converts the surface to this layout.
 * Saving and encoding wrap the existing bytes in a surface instead of copying them. The pixel
 * accessors do no range check, so fill and crop clip their rectangles first.
 */
#include "engine/display/Bitmap.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "engine/display/SurfacePixels.hpp"

namespace eng {

namespace {
// For a surface wrapped around existing memory, SDL_FreeSurface leaves the pixels alone, so the
// bitmap stays their owner.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;
}  // namespace

// Negative sizes become 0. The byte count uses the clamped members, so width_ and height_ must
// stay declared before bytes_.
Bitmap::Bitmap(int width, int height, std::uint32_t rgba)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      bytes_(static_cast<std::size_t>(width_) * height_ * 4) {
    fill(0, 0, width_, height_, rgba);
}

Bitmap Bitmap::loadPng(const std::string& path) {
    // With the error code, a path that cannot be examined counts as no folder instead of throwing
    // here; the load below then reports it.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw std::runtime_error(path + ": is a folder, not an image");
    // The size is in the header: a huge image is refused before anything is decoded.
    if (std::ifstream in(path, std::ios::binary); in) {
        // 24 bytes reach just past the size: 8 of signature, 4 of chunk length, 4 of chunk type,
        // then width at 16 and height at 20.
        std::array<unsigned char, 24> head{};
        in.read(reinterpret_cast<char*>(head.data()), head.size());
        static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        if (in.gcount() == static_cast<std::streamsize>(head.size()) &&
            std::equal(std::begin(kSignature), std::end(kSignature), head.begin()) &&
            std::equal(head.begin() + 12, head.begin() + 16, "IHDR")) {
            // PNG stores numbers with the high byte first: 00 00 10 00 reads as 4096, the largest
            // side that passes.
            const auto be32 = [&](std::size_t at) {
                return std::uint32_t{head[at]} << 24 | std::uint32_t{head[at + 1]} << 16 |
                       std::uint32_t{head[at + 2]} << 8 | std::uint32_t{head[at + 3]};
            };
            const std::uint32_t w = be32(16), h = be32(20);
            if (w > kMaxPngSide || h > kMaxPngSide)
                throw std::runtime_error(path + ": the image is " + std::to_string(w) + " x " +
                                         std::to_string(h) + ", larger than " + std::to_string(kMaxPngSide) +
                                         " x " + std::to_string(kMaxPngSide));
        }
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) throw std::runtime_error(path + ": cannot load image (" + IMG_GetError() + ")");
    auto out = surfacePixels(loaded);
    if (!out) throw std::runtime_error(path + ": cannot convert image (" + SDL_GetError() + ")");
    return std::move(*out);
}

void Bitmap::savePng(const std::string& path) const {
    // SDL only reads through the pointer here.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bytes_.data()), width_, height_,
                                                    32, pitch(), SDL_PIXELFORMAT_RGBA32));
    if (!s || IMG_SavePNG(s.get(), path.c_str()) != 0)
        throw std::runtime_error(path + ": cannot write PNG (" + SDL_GetError() + ")");
}

std::vector<std::uint8_t> Bitmap::encodePng() const {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bytes_.data()), width_, height_,
                                                    32, pitch(), SDL_PIXELFORMAT_RGBA32));
    // Stored deflate never grows the data by more than a few bytes a row; the headroom covers the chunks.
    std::vector<std::uint8_t> out(bytes_.size() + static_cast<std::size_t>(height_) * 16 + 65536);
    // The stream writes straight into out, so the vector must not reallocate while it is open.
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    if (!s || !rw || IMG_SavePNG_RW(s.get(), rw, 0) != 0) {
        if (rw) SDL_RWclose(rw);
        throw std::runtime_error(std::string("cannot encode PNG (") + SDL_GetError() + ")");
    }
    // The save was told not to close the stream, so its position still gives the PNG's length;
    // read it before closing.
    out.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    return out;
}

// Built by shifts, so the result does not depend on the machine's byte order: bytes FF 80 00 40
// give 0xFF800040.
std::uint32_t Bitmap::pixel(int x, int y) const {
    const std::uint8_t* p = bytes_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void Bitmap::setPixel(int x, int y, std::uint32_t rgba) {
    std::uint8_t* p = bytes_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    p[0] = static_cast<std::uint8_t>(rgba >> 24);
    p[1] = static_cast<std::uint8_t>(rgba >> 16);
    p[2] = static_cast<std::uint8_t>(rgba >> 8);
    p[3] = static_cast<std::uint8_t>(rgba);
}

void Bitmap::fill(int x, int y, int w, int h, std::uint32_t rgba) {
    // On an image 10 wide, x = -2 with w = 5 fills columns 0 to 2; a rectangle wholly outside runs
    // no loop.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) setPixel(xx, yy, rgba);
}

void Bitmap::zeroTransparentRgb() {
    for (std::size_t i = 0; i + 3 < bytes_.size(); i += 4)
        if (bytes_[i + 3] == 0) bytes_[i] = bytes_[i + 1] = bytes_[i + 2] = 0;
}

Bitmap Bitmap::crop(int x, int y, int w, int h) const {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    // The result can be smaller than asked: x = 8 with w = 5 on an image 10 wide gives 2 columns.
    // Without overlap the bitmap is empty.
    Bitmap out(std::max(0, x1 - x0), std::max(0, y1 - y0));
    for (int yy = y0; yy < y1; ++yy)
        std::copy_n(bytes_.data() + (static_cast<std::size_t>(yy) * width_ + x0) * 4, out.pitch(),
                    out.data() + static_cast<std::size_t>(yy - y0) * out.pitch());
    return out;
}

}  // namespace eng
