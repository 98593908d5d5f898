/*
 * Passes device events on to their signals, translating SDL events first, and holds the quit flag
 * and a replaceable clock.
 */
#include "engine/device/Runtime.hpp"

#include <SDL.h>

#include <ctime>

#include "engine/device/EventTranslator.hpp"

namespace eng {

Runtime::Runtime() : Runtime(Settings{}) {}

Runtime::Runtime(Settings settings) : settings_(std::move(settings)), clock_(&Runtime::systemTime) {}

void Runtime::handle(const DeviceEvent& event) {
    switch (event.type) {
        case DeviceEvent::Type::KeyDown:
            keyDown.dispatch(event);
            break;
        case DeviceEvent::Type::KeyUp:
            keyUp.dispatch(event);
            break;
        case DeviceEvent::Type::Activate:
            activate.dispatch();
            break;
        case DeviceEvent::Type::Deactivate:
            deactivate.dispatch();
            break;
        case DeviceEvent::Type::Exiting:
            // Listeners run before this event sets the quit flag, so they finish their work first.
            exiting.dispatch();
            requestQuit();
            break;
    }
}

bool Runtime::handleSdlEvent(const SDL_Event& event) {
    const auto translated = EventTranslator::translate(event);
    if (!translated) return false;
    handle(*translated);
    return true;
}

void Runtime::keepAwake() {
    SDL_DisableScreenSaver();
}

void Runtime::setClock(Clock clock) {
    // Calling an empty function would throw, so an empty clock puts the system clock back.
    clock_ = clock ? std::move(clock) : Clock(&Runtime::systemTime);
}

LocalTime Runtime::localTime() const {
    return clock_();
}

LocalTime Runtime::systemTime() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // `tm_year` counts from 1900, but `tm_mon` counts from 0 and is passed on unchanged: March
    // 2024 arrives as 124 and 2 and leaves as 2024 and 2.
    return LocalTime{tm.tm_year + 1900, tm.tm_mon, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace eng
