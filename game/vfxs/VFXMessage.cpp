#include "game/vfxs/VFXMessage.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/FingerState.hpp"
#include "game/hud/HUD.hpp"
#include "game/utils/FingerTextField.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

double VFXMessage::lastY = -1;

namespace {
// The gameplay state the remembered y belongs to: a new state starts with none.
const void* gLastYState = nullptr;
}  // namespace

void VFXMessage::resetStatics() {
    lastY = -1;
    gLastYState = nullptr;
}

VFXMessage::VFXMessage(Key key, double x, double y, const std::string& message, std::uint32_t color,
                       double duration, bool lockedInScreen)
    : VFX(key, nullptr, nullptr, RenderOrderGroup::FRONTMOST_FRONTGROUND),
      disappearingVelocity_(1 / duration),
      duration_(duration),
      lockedInScreen_(lockedInScreen) {
    setClassName("VFXMessage");
    if (!built()) return;
    text_ = std::make_shared<FingerTextField>(message, 100, 50, 12, color);
    text_->setAlpha(0);
    setEffectView(text_);
    setPosition(x, y);
    if (gLastYState != VFXWorld::state()) lastY = -1;
    gLastYState = VFXWorld::state();
    if (screenY() == lastY) setY(this->y() + STACK_OFFSET);
    lastY = screenY();
    screenXAtStart_ = screenX();
    screenYAtStart_ = screenY();
    enableKill = false;
    if (auto* s = VFXWorld::state(); s && s->headsUpDisplay) s->headsUpDisplay->recordMessage(message, color);
}

void VFXMessage::update(double dt) {
    // No base update: the message ends by its own fade only.
    if (!text_ || killed()) return;
    timeCount += dt * std::numbers::pi / duration_;
    text_->setAlpha(std::max(0.0, std::sin(timeCount)));
    if (timeCount >= std::numbers::pi) die();
    if (lockedInScreen_) {
        setScreenX(screenXAtStart_);
        setScreenY(screenYAtStart_);
    }
}

void VFXMessage::die() {
    if (screenY() == lastY) lastY = -1;
    kill();
}

}  // namespace game
