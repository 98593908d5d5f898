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

Rect Renderer::letterbox(int deviceWidth, int deviceHeight) {
    const double s = std::min(deviceWidth / Stage::kWidth, deviceHeight / Stage::kHeight);
    const double w = Stage::kWidth * s, h = Stage::kHeight * s;
    return {(deviceWidth - w) / 2, (deviceHeight - h) / 2, w, h};
}

}  // namespace eng
