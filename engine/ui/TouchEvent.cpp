/*
 * Converts the touch's stage position into an object's own coordinates on request.
 */
#include "engine/ui/TouchEvent.hpp"

#include "engine/display/DisplayObject.hpp"

namespace eng {

Point TouchEvent::positionIn(const DisplayObject& space) const {
    return space.globalToLocal(position_);
}

}  // namespace eng
