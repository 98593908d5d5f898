#pragma once

#include <string>

#include "tools/assetgen/Manifest.hpp"

namespace assetgen {

/// Writes a particle emitter configuration: the particle-designer layout, every field an element with
/// attributes.
class ParticleWriter final {
  public:
    /// Writes "<name>.xml" into dir from the entry's options (missing fields take calm defaults).
    static void write(const Entry& e, const std::string& dir);
};

}  // namespace assetgen
