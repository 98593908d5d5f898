/*
 * Sets up the ring with the button slots and lifts the shadow once the ring is switched on. The
 * slots exist from construction, before any rise. Both the entrance signal and the lift are timed
 * by the base class's two clocks, so where the base update stands in update() matters.
 */
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerBaseGenius.hpp"

#include <cmath>
#include <numbers>

#include "game/Shadow.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"

namespace game {

DaddyFlyingSaucerBaseGenius::DaddyFlyingSaucerBaseGenius(Key key)
    : DaddyFlyingSaucerPiece(key, "daddyFlyingSaucerBase3", "img_daddy_flying_saucer_base3_off",
                             "img_daddy_flying_saucer_base3_on", true) {}

void DaddyFlyingSaucerBaseGenius::initThing() {
    DaddyFlyingSaucerPiece::initThing();
    setPeName("pe_daddy_flying_saucer_base3");
    rotationNormalMaxSpeed = 60;
    // Negative accelerations turn it the other way; the maxima stay positive because the base
    // class compares absolute speeds. At -10 it reaches -60 degrees/s in 6 s.
    rotationNormalAcceleration = -10;
    rotationUltraSpinMaxSpeed = 400;
    rotationUltraSpinAcceleration = -200;
}

void DaddyFlyingSaucerBaseGenius::afterConstruct() {
    DaddyFlyingSaucerPiece::afterConstruct();
    for (int i = 0; i < N_SLOTS; ++i) {
        const double angle = 45.0 * i * std::numbers::pi / 180;
        slotsGenius_.push_back(mountSlot({.offsetX = SLOT_RADIUS * std::cos(angle),
                                          .offsetY = SLOT_RADIUS * std::sin(angle),
                                          .rotationIndependent = true}));
    }
}

void DaddyFlyingSaucerBaseGenius::update(double dt) {
    // Its first update after the rise, before the clocks move on.
    if (timeSinceAppeared_ == 0) signalFinished.dispatch();
    DaddyFlyingSaucerPiece::update(dt);
    if (killed()) return;
    // The height follows the clock, 20 px at 0.8 s, and freezes at the first value that reaches
    // the limit.
    if (shadow() && timeSinceTurnedOn_ > 0 && shadow()->objectDistFromGround() < HOVER_HEIGHT)
        shadow()->setObjectDistFromGround(timeSinceTurnedOn_ * LIFT_SPEED);
}

}  // namespace game
