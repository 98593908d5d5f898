/*
 * Keeps a private timer that shakes the robot once per cycle, at a delay set by its type, and
 * starts the cycle over after moveDelay_ seconds. The timer drives only the shaking: update never
 * fires, so a shot comes only when a caller asks for one.
 */
#include "game/enemies/minions/SpaceRoboto.hpp"

#include <algorithm>
#include <string>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/Shadow.hpp"
#include "game/powers/projectiles/ProjectileSmallPlasmaShot.hpp"

namespace game {

namespace {
std::string textureOf(int type) {
    return "img_space_trespasser000" + std::to_string(type);
}
}  // namespace

// The type is clamped first because the shake moment is worked out from it, as thirds of the
// cycle. With 0.75 s, type 0 shakes at the first tick, type 1 after 0.25 s and type 2 after 0.5 s.
SpaceRoboto::SpaceRoboto(Key key, int type, double moveDelay)
    : Piece(key, "spaceRoboto"),
      myType_(std::clamp(type, 0, MAX_TYPE)),
      moveDelay_(moveDelay),
      trembleTime_(myType_ / 3.0 * moveDelay) {}

void SpaceRoboto::initThing() {
    Piece::initThing();
    setLifePoints(LIFE);
    setPointsForKill(BASE_POINTS + POINTS_PER_TYPE * myType_);
    setPeName("pe_space_trespasser");
}

void SpaceRoboto::initViews() {
    addView(FingerAssets::getImageOrClip(textureOf(myType_)));
}

void SpaceRoboto::afterConstruct() {
    Piece::afterConstruct();
    setGroup(static_cast<int>(GROUP));
    if (auto s = enableShadow(textureOf(myType_))) s->setObjectDistFromGround(SHADOW_HEIGHT);
}

void SpaceRoboto::update(double dt) {
    Piece::update(dt);
    trembleCount_ += dt;
    if (!trembled_ && trembleCount_ > trembleTime_) {
        trembled_ = true;
        effectDistort();
    }
    if (trembleCount_ > moveDelay_) {
        trembleCount_ = 0;
        trembled_ = false;
    }
}

void SpaceRoboto::shoot() {
    ProjectileSmallPlasmaShot::fire(x(), y(), 0);
}

}  // namespace game
