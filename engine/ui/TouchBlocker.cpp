/*
 * Stops every touch event handed to it, whatever the phase, hover included.
 */
#include "engine/ui/TouchBlocker.hpp"

#include "engine/ui/TouchEvent.hpp"

namespace eng {

void TouchBlocker::handleTouch(TouchEvent& event) {
    event.stop();
}

}  // namespace eng
