#pragma once

#include <cstdint>

#include "engine/display/Bitmap.hpp"

namespace eng {

/// The pixels behind one or more textures. The CPU copy stays, so the renderer can upload it again after it
/// lost its context; the version tells the renderer when program-drawn pixels changed.
class TextureSource final {
  public:
    /// Takes the pixels; fully transparent texels get a black colour.
    explicit TextureSource(Bitmap pixels);

    const Bitmap& pixels() const { return pixels_; }
    /// Write access for program-drawn pixels; bumps the version so the next draw uploads them again.
    Bitmap& editPixels();
    /// Replaces the pixels (same rules as the constructor).
    void setPixels(Bitmap pixels);
    /// Changes each time the pixels may have changed.
    std::uint64_t version() const { return version_; }
    /// Clears the colour of transparent texels written since the last upload (the renderer calls it).
    void normalise() const;
    /// Whether every texel is fully opaque (then a normal blend at full alpha is a plain copy).
    bool opaque() const;

  private:
    mutable Bitmap pixels_;
    std::uint64_t version_ = 1;
    mutable bool dirty_ = false;
    mutable std::uint64_t opaqueVersion_ = 0;  // the version opaque_ was found for
    mutable bool opaque_ = false;
};

}  // namespace eng
