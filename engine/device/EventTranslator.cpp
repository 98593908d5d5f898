/*
 * Maps SDL events to device events without keeping any state: each result depends on the one event
 * given. Window focus and the mobile foreground and background events lead to the same Activate
 * and Deactivate, so a caller can receive the same one twice in a row.
 */
#include "engine/device/EventTranslator.hpp"

#include <SDL.h>

namespace eng {

int EventTranslator::keyCode(int sdlKeycode) {
    switch (sdlKeycode) {
        case SDLK_AC_BACK:
        case SDLK_F1:
            return DeviceEvent::kBack;
        case SDLK_MENU:
        case SDLK_APPLICATION:
        case SDLK_F2:
            return DeviceEvent::kMenu;
        default:
            return sdlKeycode;  // Escape, Backspace and Space already carry the device's codes
    }
}

std::optional<DeviceEvent> EventTranslator::translate(const SDL_Event& event) {
    using T = DeviceEvent::Type;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            DeviceEvent out;
            out.type = event.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
            out.keyCode = keyCode(event.key.keysym.sym);
            // SDL's repeat flag is used for key-downs only; a KeyUp always has `repeat` false.
            out.repeat = event.type == SDL_KEYDOWN && event.key.repeat != 0;
            return out;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return DeviceEvent{T::Activate};
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return DeviceEvent{T::Deactivate};
            // Other window events, such as a resize, are not device events; the empty result lets
            // the caller handle them.
            return std::nullopt;
        case SDL_APP_DIDENTERFOREGROUND:
            return DeviceEvent{T::Activate};
        case SDL_APP_WILLENTERBACKGROUND:
            return DeviceEvent{T::Deactivate};
        case SDL_APP_TERMINATING:
        case SDL_QUIT:
            return DeviceEvent{T::Exiting};
        default:
            return std::nullopt;
    }
}

}  // namespace eng
