/*
 * Keeps a working life apart from the piece's own life. hit() drains it, the next update() breaks
 * the wheel once it is used up, and setFunctioning(true) refills it and restores clip and
 * collisions.
 */
#include "game/enemies/bosses/rock/DaddyRockMachineWheel.hpp"

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/Shadow.hpp"

namespace game {

DaddyRockMachineWheel::DaddyRockMachineWheel(Key key) : Piece(key, "rockMachineWheel") {}

void DaddyRockMachineWheel::initThing() {
    Piece::initThing();
    setPeName("pe_daddy_rock_machine_wheel");
    setEffectDistortForceDefault(HIT_DISTORT_FORCE);
}

void DaddyRockMachineWheel::initViews() {
    Piece::initViews();
    animIDFunctioning_ =
        addView(FingerAssets::getImageOrClip("img_daddy_rock_machine_wheel_functioning", CLIP_FPS));
    animIDNotFunctioning_ = addView(FingerAssets::getImageOrClip(
        FingerAssets::getRandomTextureName("img_daddy_rock_machine_wheel_not_functioning")));
}

void DaddyRockMachineWheel::afterConstruct() {
    Piece::afterConstruct();
    if (auto s = enableShadow()) {
        s->setObjectDistFromGround(SHADOW_HEIGHT);
        s->rotating = true;
    }
}

void DaddyRockMachineWheel::update(double dt) {
    Piece::update(dt);
    if (functioningLife_ <= 0) setFunctioning(false);
}

bool DaddyRockMachineWheel::hit(double value, double chargeValue) {
    // The value may go below zero: three hits of 2 take 5 down to -1, and the wheel breaks at the
    // next update.
    functioningLife_ -= value;
    Piece::hit(0, chargeValue);
    return false;
}

void DaddyRockMachineWheel::setFunctioning(bool on) {
    // Lets update() ask for the broken state on each frame without redoing the switch. It also
    // means that a working but worn wheel is not refilled by setFunctioning(true).
    if (on == isFunctioning_) return;
    isFunctioning_ = on;
    if (on) {
        functioningLife_ = MAX_FUNCTIONING_LIFE;
        changeView(animIDFunctioning_);
        enableCollisions();
    } else {
        changeView(animIDNotFunctioning_);
        disableCollisions();
    }
}

}  // namespace game
