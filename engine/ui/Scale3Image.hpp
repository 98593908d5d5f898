#pragma once

#include "engine/ui/SlicedImage.hpp"

namespace eng {

/// A horizontal 3-slice image: the columns [0, start), [start, start + size) and the rest; the middle one
/// stretches, and every column stretches vertically.
class Scale3Image final : public SlicedImage {
  public:
    Scale3Image(std::shared_ptr<Texture> texture, double start, double size);
};

}  // namespace eng
