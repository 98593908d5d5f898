/*
 * Takes a catapult robot through a single attack, and once it has walked, the clip it shows serves
 * as its state. update walks it down, counts the shoot delay after it has been on screen and calls
 * arm, which puts a spirit attack in the ammo slot. When that slot is empty again the throw clip
 * starts, its callback calls despair, and the countdown there ends in die. arm and despair also
 * tell the eye which clip to show.
 */
#include "game/enemies/minions/RobotoCatapult.hpp"

#include <algorithm>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/Shadow.hpp"
#include "game/enemies/minions/MinionParts.hpp"
#include "game/enemies/minions/RobotoCatapultEye.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "game/enemies/pieces/weapons/SpiritAttack.hpp"

namespace game {

RobotoCatapult::RobotoCatapult(Key key, double walkingDistance, double secondsToShoot)
    : Piece(key, "catapultRoboto"),
      toWalk_(walkingDistance),
      totalShootTime_(secondsToShoot),
      shootDelay_(secondsToShoot) {}

void RobotoCatapult::initThing() {
    Piece::initThing();
    setPeName("pe_roboto_catapult");
    desperateCount_ = DESPAIR_TIME;
}

void RobotoCatapult::initViews() {
    viewMoving_ = addView(FingerAssets::getImageOrClip("img_catapult_roboto_moving", FPS));
    viewPreparing_ = addView(FingerAssets::getImageOrClip("img_catapult_roboto_preparing", FPS));
    viewAttack_ = addView(FingerAssets::getImageOrClip("img_catapult_roboto_attack", FPS, false, false));
    viewDesperate_ = addView(FingerAssets::getImageOrClip("img_catapult_roboto_desperate", FPS));
}

void RobotoCatapult::afterConstruct() {
    Piece::afterConstruct();
    setGroup(GROUP);
    setLifePoints(LIFE);
    setScorePoints(POINTS);
    if (auto s = enableShadow(MinionParts::firstTexture("img_catapult_roboto_moving")))
        s->setObjectDistFromGround(SHADOW_HEIGHT);
    ammoSlot_ = mountSlot();
    auto eye = Thing::create<RobotoCatapultEye>();
    eye_ = eng::Ref<RobotoCatapultEye>(eye);
    eyeSlot_ = mountSlot({.offsetY = 10}, eye);
}

Piece* RobotoCatapult::ammo() const {
    return ammoSlot_ ? ammoSlot_->attachedPiece() : nullptr;
}

bool RobotoCatapult::armed() const {
    return ammoSlot_ && ammoSlot_->hasPiece();
}

bool RobotoCatapult::hit(double value, double chargeValue) {
    // The charge value is passed on once, by the catapult's own hit below.
    if (armed()) ammoSlot_->hit(value, 0);
    return Piece::hit(value, chargeValue);
}

void RobotoCatapult::update(double dt) {
    Piece::update(dt);
    if (killed()) return;
    if (toWalk_ > 0) {
        if (currentView() != viewMoving_) changeView(viewMoving_);
        // Exactly the walking distance: the last step is what is left.
        const double step = std::min(CATAPULT_VELOCITY * dt, toWalk_);
        // At 25 a second and a dt of 0.1 each step is 2.5, so the default 50 takes about 2 s.
        toWalk_ -= step;
        setY(y() + step);
    } else if (onScreen_ && shootDelay_ >= 0) {
        shootDelay_ -= dt;
        // The default 0.25 with a dt of 0.1 goes to 0.15, 0.05 and -0.05, so the third update
        // arms. Below 0 the branch is closed, so the robot does not load again.
        if (shootDelay_ <= 0) arm();
    }
    // arm shows the preparing clip and fills the slot in one call, so an empty slot here means the
    // attack has gone. Leaving the preparing clip also keeps the throw from starting twice.
    if (currentView() == viewPreparing_ && !armed()) changeView(viewAttack_, [this] { despair(); });
    if (currentView() == viewDesperate_) {
        effectDistort(DESPAIR_DISTORT, DESPAIR_DISTORT, EFFECT_DISTORT_SHAKE);
        desperateCount_ -= dt;
        if (desperateCount_ < 0) die(false);
    }
}

void RobotoCatapult::arm() {
    if (armed()) return;
    setScorePoints(ARMED_POINTS);
    if (auto* e = eye_.get()) e->attack();
    changeView(viewPreparing_);
    auto self = std::static_pointer_cast<Piece>(ref().lock());
    ammoSlot_->attachPiece(Thing::create<SpiritAttack>(self, CANCEL_DAMAGE));
}

void RobotoCatapult::despair() {
    if (auto* e = eye_.get()) e->desperate();
    changeView(viewDesperate_);
}

}  // namespace game
