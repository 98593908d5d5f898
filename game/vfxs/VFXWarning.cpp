/*
 * Blinks a HUD sign through one method that flips its visibility and books its own next call until
 * the count runs out.
 */
#include "game/vfxs/VFXWarning.hpp"

#include "engine/anim/Clock.hpp"
#include "engine/anim/DelayedCall.hpp"
#include "engine/audio/SoundInstance.hpp"
#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

VFXWarning::VFXWarning(Key key, const Settings& settings)
    : HUDVFX(key, false), delayBetweenHorns_(settings.delayBetweenHorns), numHorns_(settings.numHorns) {
    setPosition(settings.screenX, settings.screenY);
    if (auto image = FingerAssets::getImageOrClip("img_warning_mini")) addChild(image);
    setVisible(false);
}

void VFXWarning::onAdded() {
    horn();
}

// With 3 horns and a delay of 0.1 it beeps at 0, 0.2 and 0.4 s, and dies at 0.5 s on the third
// hide.
void VFXWarning::horn() {
    if (kill()) return;
    if (visible()) {
        --numHorns_;
    } else {
        if (sound_) sound_->stop();
        // Pan follows screen x: 0 gives -1, 80 gives 0, 160 gives 1.
        sound_ = VFXWorld::playSound("sfx_suicide_roboto_bip", 1, (x() - 80) / 80);
        ++beeps_;
    }
    setVisible(!visible());
    if (numHorns_ <= 0) {
        die();
        return;
    }
    auto call = VFXWorld::gameClock().delayedCall(delayBetweenHorns_, [this] { horn(); });
    // The callback holds a bare this, so the call is bound to the object's lifetime.
    call->bindTo(weak_from_this());
}

void VFXWarning::die() {
    HUDVFX::die();
    if (sound_) sound_->stop();
}

}  // namespace game
