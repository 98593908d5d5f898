/*
 * One countdown, the distance left to walk, drives the whole robot: it shrinks as y grows, sets
 * off the warnings, fades in the mark and at zero triggers the blast. The mark is built hidden at
 * the start and joins the world as an object of its own only in the second half of the walk.
 */
#include "game/enemies/minions/SuicideRoboto.hpp"

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/Shadow.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/powers/Power9SquareExplosion.hpp"

namespace game {

SuicideRoboto::SuicideRoboto(Key key, double walkDistance)
    : Piece(key, "suicideRoboto"), distance_(walkDistance), totalDistance_(walkDistance) {}

void SuicideRoboto::initThing() {
    Piece::initThing();
    setPeName("pe_roboto_suicide");
    setLifePoints(LIFE);
    setGroup(GROUP);
    sign_ = std::make_shared<eng::GameObject>("explosionWarning");
    sign_->setClassName("ExplosionWarning");
    auto mark = FingerAssets::getImageOrClip("img_explosion_warning", 24, true);
    mark->setPivotX(mark->width() / 2);
    mark->setPivotY(mark->height() / 2);
    sign_->setView(mark);
    sign_->setGroup(SIGN_GROUP);
    sign_->setVisible(false);
    mark->setVisible(false);
}

void SuicideRoboto::initViews() {
    Piece::initViews();
    addView(FingerAssets::getImageOrClip("img_roboto_suicide", 24, true));
}

void SuicideRoboto::afterConstruct() {
    Piece::afterConstruct();
    setScorePoints(POINTS);
    if (auto s = enableShadow("img_roboto_suicide0000")) s->setObjectDistFromGround(SHADOW_HEIGHT);
    setGroup(GROUP);
}

void SuicideRoboto::destroy() {
    // The mark is a separate object in the world, so it does not vanish with the robot by itself.
    if (signShown_) signShown_->kill();
    Piece::destroy();
}

void SuicideRoboto::explode() {
    Thing::create<Power9SquareExplosion>(x(), y());
    die(false);
}

void SuicideRoboto::update(double dt) {
    Piece::update(dt);
    if (killed()) return;
    if (distance_ <= 0) {
        explode();
        return;
    }
    setY(y() + SPEED_WALK * dt);
    distance_ -= SPEED_WALK * dt;
    // The threshold shrinks by a quarter each time: in a 200 px walk the flashes come at the
    // start, then below 150, 112.5 and about 84 px, so the gaps get shorter. The first flash is
    // silent, as beepTime_ starts at 0 and not below it.
    if (distance_ < totalDistance_ * warningMultiplier_) {
        warningMultiplier_ *= WARNING_STEP;
        effectFlash();
        if (beepTime_ < 0) {
            // The second beep comes out below 0; the sound layer clamps it to silence.
            SoundSystemProxy::playSound(BEEP, BEEP_VOLUME - warningMultiplier_,
                                        x() / StageSize::WIDTH * 2 - 1);
            beepTime_ = BEEP_GAP;
        }
    }
    beepTime_ -= dt;
    if (sign_) sign_->setX(x());
    // Zero at half the walk, rising to 0.5 at the end: with 60 of 200 px left it is 0.2.
    const double a = 0.5 - distance_ / totalDistance_;
    if (a > 0 && sign_) {
        if (!signShown_) {
            signShown_ = sign_;
            // The distance left added to y is the point where the walk ends.
            sign_->setPosition(x(), y() + distance_);
            sign_->setVisible(true);
            sign_->view()->setVisible(true);
            if (auto* world = GameplayWorld::current()) world->addObject(sign_);
        }
        sign_->view()->setAlpha(a);
    }
}

}  // namespace game
