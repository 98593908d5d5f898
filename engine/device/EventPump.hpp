#pragma once

#include <functional>

#include "engine/device/PointerEvent.hpp"

namespace eng {

class Runtime;
class SdlRenderer;

/// Drains the window's event queue once a frame: window-size and lost-context events to the renderer, keys
/// and lifecycle to the runtime, the mouse as the finger to a pointer handler.
class EventPump final {
  public:
    using PointerHandler = std::function<void(const PointerEvent&)>;

    EventPump(Runtime& runtime, SdlRenderer* renderer);
    /// Receives the pointer events (device px).
    void setPointerHandler(PointerHandler handler) { pointer_ = std::move(handler); }
    /// Handles every pending event.
    void pump();

  private:
    Runtime& runtime_;
    SdlRenderer* renderer_;
    PointerHandler pointer_;
    bool buttonDown_ = false;
};

}  // namespace eng
