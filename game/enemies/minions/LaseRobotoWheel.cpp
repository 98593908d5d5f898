/*
 * Draws a wheel that rolls by its clip and keeps one fixed rotation. Each update puts the angle
 * back after the Piece update, so a turn made there does not last. The wheel takes no part in
 * collisions.
 */
#include "game/enemies/minions/LaseRobotoWheel.hpp"

#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "game/FingerAssets.hpp"
#include "game/Shadow.hpp"
#include "game/enemies/minions/MinionParts.hpp"

namespace game {

LaseRobotoWheel::LaseRobotoWheel(Key key, double angle) : Piece(key, "LaserobotoWheel"), angle_(angle) {}

void LaseRobotoWheel::initThing() {
    Piece::initThing();
    setPeName("pe_roboto_laser");
}

void LaseRobotoWheel::initViews() {
    addView(FingerAssets::getImageOrClip(CLIP, FPS));
}

void LaseRobotoWheel::afterConstruct() {
    Piece::afterConstruct();
    disableCollisions();
    if (auto s = enableShadow(MinionParts::firstTexture(CLIP))) {
        s->rotating = true;
        s->setObjectDistFromGround(SHADOW_HEIGHT);
    }
}

void LaseRobotoWheel::update(double dt) {
    Piece::update(dt);
    setRotation(angle_);
}

LaseRobotoWheel& LaseRobotoWheel::stop() {
    // A view that is a plain image and not a clip fails the cast, and then there is nothing to
    // stop.
    if (auto clip = std::dynamic_pointer_cast<eng::MovieClip>(shownView())) clip->stop();
    return *this;
}

}  // namespace game
