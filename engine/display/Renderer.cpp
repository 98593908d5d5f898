/*
 * Copies raw RGBA bytes into a texture and fits the stage into a device size, neither of which
 * depends on the renderer's state.
 */
#include "engine/display/Renderer.hpp"

#include <algorithm>
#include <cstring>

#include "engine/display/Stage.hpp"
#include "engine/display/Texture.hpp"

namespace eng {

std::shared_ptr<Texture> Renderer::makeTexture(int width, int height, const std::uint8_t* rgba) {
    Bitmap px(width, height);
    if (rgba && !px.empty()) std::memcpy(px.data(), rgba, static_cast<std::size_t>(px.pitch()) * height);
    return Texture::fromBitmap(std::move(px));
}

Rect Renderer::letterbox(int deviceWidth, int deviceHeight, Size stage) {
    // A 400 x 300 stage in a 1000 x 600 device fits at min(2.5, 2) = 2, giving 800 x 600 at x =
    // 100, y = 0.
    const double s = std::min(deviceWidth / stage.width, deviceHeight / stage.height);
    const double w = stage.width * s, h = stage.height * s;
    return {(deviceWidth - w) / 2, (deviceHeight - h) / 2, w, h};
}

}  // namespace eng
