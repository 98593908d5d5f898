#pragma once

#include "engine/display/DisplayObject.hpp"

namespace eng {

/// The bounds, in the space of `target`, of a box given in the local space of `object`: for controls whose
/// size is their box rather than what their children cover.
Rect boxBounds(const DisplayObject& object, const Rect& box, const DisplayObject* target);

}  // namespace eng
