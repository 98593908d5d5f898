/*
 * Takes a saucer layer through its life: hidden underground, prepared, rising, then switched on
 * and off. The rise is the off clip, and its completion calls onAppeared(), which turns on the
 * body and starts the first clock; turnOn() starts the second. Both clocks stand at -1 until
 * started, and update() advances them only from 0 up. Spin is steered by setting a maximum and an
 * acceleration, which update() applies frame by frame.
 */
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerPiece.hpp"

#include <cmath>

#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "game/Finger.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/Shadow.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/enemies/minions/MinionParts.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "game/physics/CollisionGroups.hpp"

namespace game {

DaddyFlyingSaucerPiece::DaddyFlyingSaucerPiece(Key key, std::string name, std::string offClip,
                                               std::string onClip, bool withShadow)
    : Piece(key, std::move(name)),
      offClip_(std::move(offClip)),
      onClip_(std::move(onClip)),
      withShadow_(withShadow) {}

void DaddyFlyingSaucerPiece::initThing() {
    Piece::initThing();
    setScorePoints(0);
}

void DaddyFlyingSaucerPiece::initCollisionInfo() {
    // Only the avatar: the player's powers pass through the rings.
    addCollisionGroup(CollisionGroups::PIECE);
    addCollisionMask(CollisionGroups::FINGER);
}

void DaddyFlyingSaucerPiece::initViews() {
    Piece::initViews();
    // Added in the order of VIEW_OFF and VIEW_ON, which are used as indices.
    addView(FingerAssets::getImageOrClip(offClip_, CLIP_FPS, false, false));
    addView(FingerAssets::getImageOrClip(onClip_, CLIP_FPS, false, true));
}

void DaddyFlyingSaucerPiece::afterConstruct() {
    Piece::afterConstruct();
    setGroup(GROUP);
    // Taken here so that the values a subclass sets in initThing() count.
    rotationMaxSpeed_ = rotationNormalMaxSpeed;
    if (withShadow_) {
        if (auto s = enableShadow(MinionParts::firstTexture(onClip_))) s->setObjectDistFromGround(0);
    }
    slot = mountSlot({.frontInGroup = false, .rotationIndependent = true});
    // Comes last because it hides the view and the shadow, which must exist by then.
    setUnderground();
}

std::shared_ptr<eng::MovieClip> DaddyFlyingSaucerPiece::offClip() const {
    // The views are built once and kept: the shown one or not, view 0 is the rise.
    const auto shown = shownView();
    if (currentView() == VIEW_OFF && shown) return std::dynamic_pointer_cast<eng::MovieClip>(shown);
    return nullptr;
}

bool DaddyFlyingSaucerPiece::isShown() const {
    const auto view = shownView();
    return view && view->visible();
}

void DaddyFlyingSaucerPiece::setUnderground() {
    if (auto view = shownView()) view->setVisible(false);
    if (shadow()) shadow()->setVisible(false);
    disableCollisions();
}

void DaddyFlyingSaucerPiece::prepare() {
    changeView(VIEW_OFF);
    if (auto clip = offClip()) {
        // Held on the first frame, so the layer is visible but does not start to rise until
        // appear().
        clip->setCurrentFrame(0);
        clip->pause();
    }
    if (auto view = shownView()) view->setVisible(true);
    rotationSpeed_ = 0;
    rotationAcceleration_ = 0;
}

void DaddyFlyingSaucerPiece::appear() {
    // The clip belongs to this piece and drops its listeners at the next change of view.
    changeView(VIEW_OFF, [this] { onAppeared(); });
    if (auto view = shownView()) view->setVisible(true);
    if (shakeScreenOnAppearance) {
        SoundSystemProxy::playSound(APPEAR_SOUND, APPEAR_VOLUME);
        if (auto* world = GameplayWorld::current()) world->shakeScreen(APPEAR_SHAKE_FORCE, APPEAR_SHAKE_TIME);
    }
}

void DaddyFlyingSaucerPiece::onAppeared() {
    // Listeners run first, while the body is still off and the clock not yet restarted.
    signalOnAppear.dispatch();
    enableCollisions();
    timeSinceAppeared_ = 0;
    rotationAcceleration_ = rotationNormalAcceleration;
    if (shadow()) shadow()->setVisible(true);
}

void DaddyFlyingSaucerPiece::turnOn() {
    // Restarts even when the piece is already on, so anything timed from the switch-on begins
    // again.
    timeSinceTurnedOn_ = 0;
    if (currentView() != VIEW_ON || !shownView()) changeView(VIEW_ON);
    if (auto view = shownView()) view->setVisible(true);
    rotationMaxSpeed_ = rotationNormalMaxSpeed;
    rotationAcceleration_ = rotationNormalAcceleration;
}

void DaddyFlyingSaucerPiece::turnOff() {
    timeSinceTurnedOn_ = NOT_RUNNING;
    if (currentView() != VIEW_OFF || !shownView()) changeView(VIEW_OFF);
    if (auto view = shownView()) view->setVisible(true);
    if (auto clip = offClip()) {
        // Without this, a switch-off during the rise could still let its completion call
        // onAppeared().
        clip->completed().removeAll();
        // The last frame is the fully risen pose; a clip without frames falls back to index 0.
        clip->setCurrentFrame(clip->numFrames() > 0 ? clip->numFrames() - 1 : 0);
        clip->pause();
    }
    rotationSpeed_ = 0;
    rotationAcceleration_ = 0;
    if (shadow()) shadow()->setObjectDistFromGround(1);
}

void DaddyFlyingSaucerPiece::startUltraSpin() {
    // The current speed is kept, so the ring accelerates from its normal turn instead of jumping.
    rotationMaxSpeed_ = rotationUltraSpinMaxSpeed;
    rotationAcceleration_ = rotationUltraSpinAcceleration;
}

void DaddyFlyingSaucerPiece::stopUltraSpin() {
    // There is no easing down: a ring at 400 degrees/s with a normal maximum of 20 turns one more
    // frame at 400, then is cut to 20.
    rotationMaxSpeed_ = rotationNormalMaxSpeed;
    rotationAcceleration_ = rotationNormalAcceleration;
}

bool DaddyFlyingSaucerPiece::hit(double /*value*/, double /*chargeValue*/) {
    return false;
}

void DaddyFlyingSaucerPiece::handleBeginContactWithFinger(Finger& finger) {
    if (enableToHitFinger) Piece::handleBeginContactWithFinger(finger);
}

void DaddyFlyingSaucerPiece::handleEndContactWithFinger(Finger& finger) {
    // Not tied to enableToHitFinger: a touch that began while the flag was set must still be ended
    // after it is cleared.
    finger.endHit(*this);
}

void DaddyFlyingSaucerPiece::update(double dt) {
    Piece::update(dt);
    if (killed()) return;
    if (timeSinceAppeared_ >= 0) timeSinceAppeared_ += dt;
    if (timeSinceTurnedOn_ >= 0) timeSinceTurnedOn_ += dt;
    // Turned first, clamped after: a speed above the maximum is used once more.
    setRotation(rotation() + rotationSpeed_ * dt);
    // Absolute values let one test serve both directions. At 59 with an acceleration of 100 and dt
    // 0.1 the speed becomes 69, and the clamp below brings it back to a maximum of 60 with its
    // sign kept.
    if (std::abs(rotationSpeed_) < rotationMaxSpeed_) rotationSpeed_ += rotationAcceleration_ * dt;
    if (std::abs(rotationSpeed_) > rotationMaxSpeed_)
        rotationSpeed_ = (rotationSpeed_ < 0 ? -1 : 1) * rotationMaxSpeed_;
}

}  // namespace game
