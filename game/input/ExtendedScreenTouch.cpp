/*
 * Turns the touches on one display object into named input actions. The router calls the handler,
 * which passes on the position, triggers the actions for the phase and stops the event; whoever
 * reads the input picks the actions up later. The shared instance lives in a session slot, which
 * must be started before it is used.
 */
#include "game/input/ExtendedScreenTouch.hpp"

#include <cmath>

#include "engine/framework/InputActions.hpp"
#include "game/Session.hpp"

namespace game {

namespace {
// Rounding comes before the subtraction: a touch from 2.000 to 2.174 seconds lasts 174 ms and is a
// tap, one to 2.175 lasts 175 and is not.
std::int64_t wholeMilliseconds(double seconds) {
    return std::llround(seconds * 1000);
}

struct MainTouch {
    std::shared_ptr<ExtendedScreenTouch> touch;
};

ServiceSlot<MainTouch> slot("ExtendedScreenTouch");
}  // namespace

ExtendedScreenTouch::ExtendedScreenTouch(eng::TouchRouter& router, eng::InputActions& input)
    : router_(&router), input_(&input) {}

ExtendedScreenTouch::~ExtendedScreenTouch() {
    destroy();
}

std::shared_ptr<ExtendedScreenTouch>& ExtendedScreenTouch::mainInputTouch() {
    return slot.get().touch;
}

void ExtendedScreenTouch::startIn(Session& session) {
    session.start(slot, std::make_unique<MainTouch>());
}

void ExtendedScreenTouch::setTouchTarget(eng::DisplayObject* target) {
    if (target == target_) return;
    if (target_ && listener_) router_->removeListener(listener_);
    listener_ = 0;
    target_ = target;
    if (target_) listener_ = router_->addListener(*target_, [this](eng::TouchEvent& e) { handleTouch(e); });
}

void ExtendedScreenTouch::handleTouch(eng::TouchEvent& event) {
    // Runs in every phase and before the actions, so moves are reported too.
    if (positionCallback) positionCallback(event.position());
    switch (event.phase()) {
        case eng::TouchPhase::Began:
            input_->trigger(initTouchAction);
            tapTime = event.timestamp();
            tapTimeMs_ = wholeMilliseconds(event.timestamp());
            break;
        case eng::TouchPhase::Ended:
            input_->trigger(finishTouchAction);
            // A tap comes in addition to the finish action, not in its place.
            if (wholeMilliseconds(event.timestamp()) - tapTimeMs_ < TAP_TIME_MS) input_->trigger(tapAction);
            break;
        default:
            break;
    }
    event.stop();
}

// The listener captures this object, so it must leave the router before the object goes; a second
// call does nothing.
void ExtendedScreenTouch::destroy() {
    if (target_ && listener_) router_->removeListener(listener_);
    listener_ = 0;
    target_ = nullptr;
}

}  // namespace game
