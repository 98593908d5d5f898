#pragma once

#include "engine/ui/SlicedImage.hpp"

namespace eng {

/// A 9-slice image: the grid rectangle is the stretching centre, e.g. (5, 5, 1, 1) on a button skin.
class Scale9Image final : public SlicedImage {
  public:
    Scale9Image(std::shared_ptr<Texture> texture, Rect grid) : SlicedImage(std::move(texture), grid) {}
};

}  // namespace eng
