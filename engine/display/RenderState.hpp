#pragma once

#include <cstdint>

#include "engine/display/BlendMode.hpp"
#include "engine/display/Matrix.hpp"

namespace eng {

/// What the tree hands down while drawing: the transform to stage space, alpha, tint and blend mode so far.
struct RenderState {
    Matrix matrix;
    double alpha = 1;
    std::uint32_t tint = 0xFFFFFF;
    BlendMode blendMode = BlendMode::Normal;
};

}  // namespace eng
