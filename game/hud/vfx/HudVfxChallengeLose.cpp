#include "game/hud/vfx/HudVfxChallengeLose.hpp"

#include "game/SoundSystemProxy.hpp"

namespace game {

void HudVfxChallengeLose::onAdded() {
    SoundSystemProxy::playSound("sfx_vox_challenge_no_bonus");
}

void HudVfxChallengeLose::update(double dt) {
    time_ += dt;
    if (time_ >= DURATION && !kill()) die();
}

}  // namespace game
