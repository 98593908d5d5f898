#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Canvas.hpp"

namespace assetgen {

/// PNG files through SDL2_image: the format every art tool writes and the engine reads.
class PngFile final {
  public:
    /// Writes the canvas as an RGBA PNG; throws std::runtime_error with SDL's reason on failure.
    static void save(const Canvas& canvas, const std::string& path);
    /// The bytes of a file; throws when it cannot be read.
    static std::vector<unsigned char> readBytes(const std::string& path);
};

}  // namespace assetgen
