#pragma once

namespace eng {

/// How an object's pixels combine with what is below. Auto takes the parent's mode (Normal at the root).
enum class BlendMode { Auto, Normal, Add, Multiply, Screen, None };

}  // namespace eng
