/*
 * Converts a surface to RGBA bytes and copies them into a bitmap.
 */
#include "engine/display/SurfacePixels.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace eng {

std::optional<Bitmap> surfacePixels(SDL_Surface* surface) {
    if (!surface) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the result is checked, so a failed conversion also gives up the caller's
    // surface.
    SDL_FreeSurface(surface);
    if (!rgba) return std::nullopt;
    Bitmap out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Row by row, because SDL may pad its rows.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
            out.pitch(), out.data() + static_cast<std::ptrdiff_t>(y) * out.pitch());
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace eng
