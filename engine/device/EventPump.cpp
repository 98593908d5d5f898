/*
 * Empties SDL's queue and offers each event first to the renderer, then to the runtime; what
 * neither takes can become a pointer event. The left mouse button plays a single finger, and
 * `buttonDown_` carries its state from one call to the next, so that Down and Up reach the handler
 * in pairs.
 */
#include "engine/device/EventPump.hpp"

#include <SDL.h>

#include "engine/device/Runtime.hpp"
#include "engine/display/SdlRenderer.hpp"

namespace eng {

EventPump::EventPump(Runtime& runtime, SdlRenderer* renderer) : runtime_(runtime), renderer_(renderer) {}

void EventPump::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (renderer_ && renderer_->handleEvent(e)) continue;
        if (runtime_.handleSdlEvent(e)) continue;
        // Without a handler the event is dropped and `buttonDown_` stays as it was.
        if (!pointer_) continue;
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT || buttonDown_) break;
                buttonDown_ = true;
                pointer_({PointerEvent::Phase::Down, double(e.button.x), double(e.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                // An Up whose Down was not reported here, such as a press the renderer or runtime
                // took, is ignored.
                if (e.button.button != SDL_BUTTON_LEFT || !buttonDown_) break;
                buttonDown_ = false;
                pointer_({PointerEvent::Phase::Up, double(e.button.x), double(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                pointer_({buttonDown_ ? PointerEvent::Phase::Move : PointerEvent::Phase::Hover,
                          double(e.motion.x), double(e.motion.y)});
                break;
            case SDL_WINDOWEVENT:
                // A finger lifted outside the window still ends its touch.
                if (e.window.event == SDL_WINDOWEVENT_LEAVE && buttonDown_ &&
                    !(SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK)) {
                    // Cleared here, so a late button-up for the same press does not report a
                    // second Up.
                    buttonDown_ = false;
                    // The leave event carries no position, so the mouse is asked for its last one.
                    int x = 0, y = 0;
                    SDL_GetMouseState(&x, &y);
                    pointer_({PointerEvent::Phase::Up, double(x), double(y)});
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace eng
