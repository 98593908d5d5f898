/*
 * Hands a canvas to SDL2_image to be saved as a PNG and reads whole files into memory, throwing
 * when a save or an open fails.
 */
#include "tools/assetgen/PngFile.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace assetgen {

void PngFile::save(const Canvas& canvas, const std::string& path) {
    std::vector<std::uint8_t> bytes = canvas.bytes();  // SDL wants writable pixels
    // The surface borrows the pixels instead of copying them, so bytes must outlive it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), canvas.width(), canvas.height(), 32,
                                                        canvas.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error("cannot make a surface for " + path + ": " + SDL_GetError());
    const int rc = IMG_SavePNG(s, path.c_str());
    // Freed before the result is checked, so the throw leaks nothing.
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
}

std::vector<unsigned char> PngFile::readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace assetgen
