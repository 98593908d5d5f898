/*
 * Builds an arm that carries three guns and swings between two angles. The owner's open() and
 * close() just store a state; update then turns the arm a little each frame towards the angle that
 * targetRotation gives for it, so a change of state in mid-swing simply turns it back from where
 * it is.
 */
#include "game/enemies/minions/BrawnyRobotoArm.hpp"

#include <array>
#include <cmath>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/Shadow.hpp"
#include "game/enemies/minions/MinionParts.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"

namespace game {

BrawnyRobotoArm::BrawnyRobotoArm(Key key, bool leftArm) : Piece(key, "BrawnyRobotoArm"), leftArm_(leftArm) {}

const char* BrawnyRobotoArm::textureName() const {
    return leftArm_ ? "img_roboto_brawny_arm_left" : "img_roboto_brawny_arm_right";
}

void BrawnyRobotoArm::initThing() {
    Piece::initThing();
    setPeName(leftArm_ ? "pe_roboto_brawny_arm_left" : "pe_roboto_brawny_arm_right");
    setEffectDistortForceDefault(HIT_DISTORT_FORCE);
}

void BrawnyRobotoArm::initViews() {
    addView(FingerAssets::getImageOrClip(textureName()));
}

void BrawnyRobotoArm::afterConstruct() {
    Piece::afterConstruct();
    setGroup(GROUP);
    setLifePoints(LIFE);
    setScorePoints(0);
    if (auto s = enableShadow(textureName())) {
        s->rotating = true;
        s->setObjectDistFromGround(SHADOW_HEIGHT);
    }
    // The three guns along the hand, mirrored on the right arm.
    static constexpr std::array<std::array<double, 2>, 3> GUNS = {{{0, 45}, {11, 42}, {22, 39}}};
    // The sign flips x alone: the second gun sits at (11, 42) on the left arm and at (-11, 42) on
    // the right.
    const double side = leftArm_ ? 1 : -1;
    for (const auto& [gx, gy] : GUNS) {
        gunSlots_.push_back(mountSlot({.offsetX = side * gx, .offsetY = gy}, MinionParts::standardGun()));
    }
}

double BrawnyRobotoArm::targetRotation() const {
    const double angle = currentState_ == STATE_CLOSING ? rotationClosed_ : rotationOpen_;
    // The arms swing in opposite directions: open is -35 on the left and 35 on the right.
    return leftArm_ ? -angle : angle;
}

void BrawnyRobotoArm::update(double dt) {
    Piece::update(dt);
    const double target = targetRotation();
    const double diff = target - internalRotation();
    if (diff == 0) return;
    // At 30 degrees per second the full 35 take about 1.2 s.
    const double step = rotationSpeed_ * dt;
    // A last step shorter than the rest lands exactly on the target, so the arm neither overshoots
    // nor shakes around it.
    if (std::abs(diff) <= step)
        setInternalRotation(target);
    else
        setInternalRotation(internalRotation() + (diff > 0 ? step : -step));
}

}  // namespace game
