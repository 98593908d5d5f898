#pragma once

#include "engine/display/Point.hpp"

namespace eng {

class DisplayObject;

/// The phases of the one followed touch; hover is a pointer move with no button pressed.
enum class TouchPhase { Began, Moved, Stationary, Ended, Hover };

/// One touch as it travels from its target up to the stage. Any listener may stop it.
class TouchEvent final {
  public:
    TouchEvent(TouchPhase phase, Point position, double timestamp)
        : phase_(phase), position_(position), timestamp_(timestamp) {}

    TouchPhase phase() const { return phase_; }
    /// Stage coordinates (logical px).
    Point position() const { return position_; }
    /// Seconds; the app's clock, simulated when headless.
    double timestamp() const { return timestamp_; }
    /// The object the touch was routed to (hit or captured by a began); valid during the dispatch.
    DisplayObject* target() const { return target_; }
    /// The object whose listeners run now.
    DisplayObject* currentTarget() const { return current_; }
    /// No later listener, on this object or above, sees the event.
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }
    /// The position in the space of an object.
    Point positionIn(const DisplayObject& space) const;

  private:
    friend class TouchRouter;

    TouchPhase phase_;
    Point position_;
    double timestamp_;
    DisplayObject* target_ = nullptr;
    DisplayObject* current_ = nullptr;
    bool stopped_ = false;
};

}  // namespace eng
