#pragma once

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

/// Writes the C++ source that compiles the built-in images' PNG bytes into the application.
class EmbeddedWriter final {
  public:
    /// Writes path: one byte array per (name, PNG bytes) and the look-up of EmbeddedImages.hpp.
    static void write(const std::vector<std::pair<std::string, std::vector<unsigned char>>>& images,
                      const std::string& path);
};

}  // namespace assetgen
