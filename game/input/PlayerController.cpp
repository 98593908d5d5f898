/*
 * Connects touches to the avatar by two paths. Positions arrive through the touch layer's callback
 * as events come in, while enter, leave and tap wait for update, which reads the triggered actions
 * from the engine's input.
 */
#include "game/input/PlayerController.hpp"

#include "engine/framework/Engine.hpp"
#include "game/Finger.hpp"
#include "game/input/ExtendedScreenTouch.hpp"

namespace game {

PlayerController::PlayerController(eng::Engine& engine, eng::TouchRouter& router, eng::DisplayObject& stage,
                                   const std::shared_ptr<Finger>& finger)
    : engine_(&engine), pawn_(finger) {
    auto& touch = ExtendedScreenTouch::mainInputTouch();
    // An existing touch layer is reused, and its target and callback now serve this controller.
    if (!touch) touch = std::make_shared<ExtendedScreenTouch>(router, engine.input());
    touch->setTouchTarget(&stage);
    touch->positionCallback = [this, alive = std::weak_ptr<const void>(guard_)](eng::Point p) {
        if (!alive.expired()) setPawnPosition(p);
    };
}

PlayerController::~PlayerController() = default;

void PlayerController::update(double /*timeDelta*/) {
    const auto& input = engine_->input();
    // A touch that began and ended within one frame skips the enter, but still leaves and may tap.
    if (input.isTriggered(ExtendedScreenTouch::initTouchAction) &&
        !input.isTriggered(ExtendedScreenTouch::finishTouchAction))
        onTouch();
    if (input.isTriggered(ExtendedScreenTouch::finishTouchAction)) onUntouch();
    if (input.isTriggered(ExtendedScreenTouch::tapAction)) onTap();
}

// This and the three handlers below do nothing when the avatar is gone.
void PlayerController::setPawnPosition(eng::Point pos) {
    if (auto* finger = pawn_.get()) finger->screenPos = {pos.x, pos.y};
}

void PlayerController::onTouch() {
    if (auto* finger = pawn_.get()) finger->enterScreen();
}

void PlayerController::onUntouch() {
    if (auto* finger = pawn_.get()) finger->leaveScreen();
}

void PlayerController::onTap() {
    if (auto* finger = pawn_.get()) finger->tap();
}

}  // namespace game
