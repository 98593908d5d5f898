/*
 * Configures the top ring's art, body and spin values, and reports the entrance over from the
 * clock that the base class starts at the end of the rise.
 */
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerBaseShield.hpp"

namespace game {

DaddyFlyingSaucerBaseShield::DaddyFlyingSaucerBaseShield(Key key)
    : DaddyFlyingSaucerPiece(key, "daddyFlyingSaucerBase1", "img_daddy_flying_saucer_base1_off",
                             "img_daddy_flying_saucer_base1_on") {}

void DaddyFlyingSaucerBaseShield::initThing() {
    DaddyFlyingSaucerPiece::initThing();
    setPeName("pe_daddy_flying_saucer_base1");
    rotationNormalMaxSpeed = 50;
    // With both accelerations at 0 the speed stays at 0, in ultra spin too.
    rotationNormalAcceleration = 0;
    rotationUltraSpinMaxSpeed = 360;
    rotationUltraSpinAcceleration = 0;
}

void DaddyFlyingSaucerBaseShield::update(double dt) {
    DaddyFlyingSaucerPiece::update(dt);
    if (killed()) return;
    if (timeSinceAppeared_ > FINISH_AFTER) signalFinished.dispatch();
}

}  // namespace game
