#pragma once

#include <optional>

#include "engine/display/Bitmap.hpp"

struct SDL_Surface;

namespace eng {

/// The pixels of an SDL surface of any format as a bitmap. Takes the surface and frees it; none when the
/// surface is null or cannot be converted (SDL_GetError says why).
std::optional<Bitmap> surfacePixels(SDL_Surface* surface);

}  // namespace eng
