/*
 * Blinks a sign at a screen edge by a step that reschedules itself on the game clock. A start
 * places the sign and takes the first step at once; later steps toggle it until the count runs
 * out, and recycling cancels what is pending.
 */
#include "game/hud/vfx/HudVfxWarning.hpp"

#include "engine/anim/Clock.hpp"
#include "engine/anim/DelayedCall.hpp"
#include "engine/audio/SoundInstance.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"

namespace game {

HudVfxWarning::HudVfxWarning(Key key, double delayBetweenHorns)
    : HUDVFX(key, false), delayBetweenHorns_(delayBetweenHorns) {
    if (auto texture = FingerAssets::getTexture(TEXTURE)) {
        auto image = std::make_shared<eng::Image>(texture);
        image->setPivotX(texture->width() / 2);
        image->setPivotY(texture->height() / 2);
        addChild(image);
    }
    setTouchable(false);
    setVisible(false);
}

void HudVfxWarning::moveTo(double x, double y) {
    setPosition(x < MIDDLE_X ? LEFT_X : RIGHT_X, y);
}

// Expects a hidden sign, as the constructor and recycle leave it, so the first step lights it and
// beeps.
void HudVfxWarning::start(double x, double y, int numHorns) {
    numHorns_ = numHorns;
    moveTo(x, y);
    horn();
}

// With numHorns 2 the steps are show, hide (1 left), show, hide (0 left). The last hide is
// overruled at once and the sign stays lit. A count of 0 beeps once and finishes on the first
// step.
void HudVfxWarning::horn() {
    pending_.reset();
    if (visible()) {
        --numHorns_;
    } else {
        stopSound();
        // The pan is the sign's x over the screen width, as the game always had it (both edges sound right of
        // centre); the sound layer holds it to -1..1.
        sound_ = SoundSystemProxy::playSound(BEEP, 1.0, x() / StageSize::WIDTH);
    }
    setVisible(!visible());
    if (numHorns_ <= 0) {
        finishedBipping_ = true;
        setVisible(true);
        return;
    }
    pending_ = CustomRenderer::instance().gameClock().delayedCall(delayBetweenHorns_, [this] { horn(); });
    pending_->bindTo(weak_from_this());
}

void HudVfxWarning::stopSound() {
    if (sound_) sound_->stop();
    sound_.reset();
}

void HudVfxWarning::recycle() {
    stopSound();
    setVisible(false);
    // A step left on the clock would light the idle sign again.
    if (pending_) CustomRenderer::instance().gameClock().remove(pending_.get());
    pending_.reset();
    finishedBipping_ = false;
}

void HudVfxWarning::die() {
    stopSound();
    HUDVFX::die();
}

}  // namespace game
