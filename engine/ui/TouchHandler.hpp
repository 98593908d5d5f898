#pragma once

namespace eng {

class TouchEvent;

/// Implemented by display objects that react to touches themselves (controls); the router calls it when the
/// event passes the object, before the listeners registered for it.
class TouchHandler {
  public:
    virtual ~TouchHandler() = default;
    /// Handles a touch passing this object; may stop it.
    virtual void handleTouch(TouchEvent& event) = 0;
};

}  // namespace eng
