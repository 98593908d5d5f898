/*
 * Joins two objects into one trail: the FingerTrail base runs the sound, a world effect draws the
 * particles, and play, stop, die and setPosition reach both.
 */
#include "game/vfxs/VFXFingerTrail.hpp"

#include "game/RenderOrderGroup.hpp"
#include "game/vfxs/VFXFingerMoveGround.hpp"
#include "game/vfxs/VFXFingerMoveWater.hpp"

namespace game {

std::shared_ptr<VFXFingerTrail> VFXFingerTrail::make(bool water) {
    std::shared_ptr<VFX> effect;
    if (water)
        effect = VFX::make<VFXFingerMoveWater>();
    else
        effect = VFX::make<VFXFingerMoveGround>(RenderOrderGroup::FRONTMOST_GROUND_OBJECT);
    effect->enableKill = false;
    return std::make_shared<VFXFingerTrail>(Key{}, water, std::move(effect));
}

VFXFingerTrail::VFXFingerTrail(Key /*key*/, bool water, std::shared_ptr<VFX> effect)
    : FingerTrail(water ? "sfx_finger_move_water" : "sfx_finger_move_ground",
                  water ? static_cast<int>(RenderOrderGroup::BACKMOST_AIR_OBJECT)
                        : static_cast<int>(RenderOrderGroup::FRONTMOST_GROUND_OBJECT)),
      effect_(std::move(effect)) {}

// This call is virtual, unlike the one in die below, so it also ends the looping sound of
// VFXFingerMove. It runs even after die, which leaves effect_ set.
VFXFingerTrail::~VFXFingerTrail() {
    if (effect_) effect_->die();
}

// The trail base holds the sound, so the effect runs its particles only (its base operations).
void VFXFingerTrail::play() {
    if (killed()) return;
    FingerTrail::play();
    // A plain virtual call would enter VFXFingerMove::play and start a second loop of the sound
    // the base already plays.
    if (effect_) effect_->VFX::play();
}

void VFXFingerTrail::stop() {
    FingerTrail::stop();
    if (effect_) effect_->VFX::stop();
}

void VFXFingerTrail::die() {
    FingerTrail::die();
    if (effect_) effect_->VFX::die();
}

// The effect has its own position, so it must be moved along with the trail or its particles would
// stay behind.
void VFXFingerTrail::setPosition(double x, double y) {
    FingerTrail::setPosition(x, y);
    if (effect_) effect_->setPosition(x, y);
}

}  // namespace game
