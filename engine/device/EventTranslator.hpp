#pragma once

#include <optional>

#include "engine/device/DeviceEvent.hpp"

union SDL_Event;

namespace eng {

/// Pure translation of SDL keyboard, window and application events into device events.
class EventTranslator final {
  public:
    /// The device code of an SDL key: AC_Back and F1 are the back key; Menu, Application and F2 the menu key.
    static int keyCode(int sdlKeycode);
    /// The device event an SDL event stands for, or none for events the device does not report.
    static std::optional<DeviceEvent> translate(const SDL_Event& event);
};

}  // namespace eng
