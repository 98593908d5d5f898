/*
 * Shows one of three clips and changes when the catapult calls attack or desperate. Updates and
 * collisions are switched off in afterConstruct, so the eye does nothing on its own.
 */
#include "game/enemies/minions/RobotoCatapultEye.hpp"

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"

namespace game {

RobotoCatapultEye::RobotoCatapultEye(Key key) : Piece(key, "catapult_eye") {}

void RobotoCatapultEye::initViews() {
    viewIdle_ = addView(FingerAssets::getImageOrClip("img_catapult_roboto_eye_idle", 24));
    viewAttack_ = addView(FingerAssets::getImageOrClip("img_catapult_roboto_eye_attack", 24));
    // This clip runs at half the frame rate of the other two.
    viewDesperate_ = addView(FingerAssets::getImageOrClip("img_catapult_roboto_eye_desperate", 12));
}

void RobotoCatapultEye::afterConstruct() {
    Piece::afterConstruct();
    disableCollisions();
    setUpdatesOn(false);
}

void RobotoCatapultEye::attack() {
    changeView(viewAttack_);
}

void RobotoCatapultEye::desperate() {
    changeView(viewDesperate_);
}

}  // namespace game
