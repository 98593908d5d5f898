#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/OverlayStage.hpp"
#include "engine/display/Bitmap.hpp"
#include "engine/display/Rect.hpp"
#include "engine/display/SdlRenderer.hpp"

namespace overlayfx {

inline std::uint32_t rgbOf(std::uint32_t rgba) {
    return rgba >> 8;
}
inline int red(std::uint32_t rgba) {
    return static_cast<int>(rgba >> 24);
}
inline int green(std::uint32_t rgba) {
    return static_cast<int>((rgba >> 16) & 0xFF);
}

// Pixels in a rectangle (clipped to the image) that are not black.
inline int litIn(const eng::Bitmap& px, int x, int y, int w, int h) {
    int n = 0;
    for (int j = std::max(0, y); j < std::min(px.height(), y + h); ++j)
        for (int i = std::max(0, x); i < std::min(px.width(), x + w); ++i)
            if (rgbOf(px.pixel(i, j)) != 0) ++n;
    return n;
}

inline int litTotal(const eng::Bitmap& px) {
    return litIn(px, 0, 0, px.width(), px.height());
}

// A headless device and a native stage of its size; frame() draws the overlay over a black picture.
struct Device {
    std::unique_ptr<eng::SdlRenderer> renderer;
    eng::OverlayStage stage;

    Device(int w, int h) : renderer(eng::SdlRenderer::createHeadless({160, 240}, w, h)), stage(w, h) {}

    eng::Bitmap frame() {
        renderer->clear();
        stage.draw(*renderer);
        return renderer->readPixels();
    }
};

// The PNG bytes of a bitmap, as the build embeds them.
inline std::vector<std::uint8_t> pngBytes(const eng::Bitmap& px) {
    const auto path =
        std::filesystem::temp_directory_path() / ("overlay_png_" + std::to_string(::getpid()) + ".png");
    px.savePng(path.string());
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

struct DeviceSize {
    int width;
    int height;
};

inline std::string sizeName(const DeviceSize& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

}  // namespace overlayfx
