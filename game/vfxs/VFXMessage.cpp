/*
 * Fades a text in and out along half a sine wave and kills it when the wave ends. The messages
 * share one remembered screen y, held in a slot of the running gameplay, which the constructor
 * reads and then overwrites. die clears it only while it still belongs to the dying message.
 */
#include "game/vfxs/VFXMessage.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/Session.hpp"
#include "game/utils/FingerTextField.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

namespace {

// The remembered y belongs to the running gameplay: a new one starts with none.
struct LastMessage {
    double y = -1;
};

ServiceSlot<LastMessage> lastMessage("VFXMessage.lastY");

// Creates the slot on first use during gameplay. Elsewhere the result can be null, and the message
// is then placed without stacking.
LastMessage* last() {
    auto* session = Session::current();
    if (!lastMessage.find() && session && session->inGameplay())
        session->startGameplay(lastMessage, std::make_unique<LastMessage>());
    return lastMessage.find();
}

}  // namespace

// Looks the slot up without creating it, so asking has no side effect.
double VFXMessage::lastY() {
    const auto* m = lastMessage.find();
    return m ? m->y : -1;
}

VFXMessage::VFXMessage(Key key, const Settings& settings)
    : VFX(key, nullptr, nullptr, RenderOrderGroup::FRONTMOST_FRONTGROUND),
      disappearingVelocity_(1 / settings.duration),
      duration_(settings.duration),
      lockedInScreen_(settings.lockedInScreen) {
    const auto& message = settings.message;
    const auto color = settings.color;
    setClassName("VFXMessage");
    if (!built()) return;
    text_ = std::make_shared<FingerTextField>(FingerTextField::Settings{
        .text = message, .width = 100, .height = 50, .fontSize = 12, .color = color});
    text_->setAlpha(0);
    setEffectView(text_);
    setPosition(settings.x, settings.y);
    if (auto* remembered = last()) {
        // Only the latest y is compared, and exactly. If world and screen units match, a second
        // message at 100 moves to 140, and 140 is then what the next one is checked against.
        if (screenY() == remembered->y) setY(this->y() + STACK_OFFSET);
        remembered->y = screenY();
    }
    screenXAtStart_ = screenX();
    screenYAtStart_ = screenY();
    enableKill = false;
    VFXWorld::announce(message, color);
}

void VFXMessage::update(double dt) {
    // No base update: the message ends by its own fade only.
    if (!text_ || killed()) return;
    // The phase covers pi in duration_ seconds, so duration must be above zero. With 4 seconds,
    // the text is opaque after 2 and gone after 4.
    timeCount += dt * std::numbers::pi / duration_;
    text_->setAlpha(std::max(0.0, std::sin(timeCount)));
    if (timeCount >= std::numbers::pi) die();
    if (lockedInScreen_) {
        setScreenX(screenXAtStart_);
        setScreenY(screenYAtStart_);
    }
}

void VFXMessage::die() {
    if (auto* remembered = lastMessage.find(); remembered && screenY() == remembered->y) remembered->y = -1;
    kill();
}

}  // namespace game
