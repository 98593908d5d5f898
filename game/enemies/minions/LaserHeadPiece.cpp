/*
 * Holds together a laser head, its beam, its charging glow and an optional wheel. A subclass
 * passes a beam to afterConstructWith, and from then on setX, setY and setRotation carry that beam
 * along, while the glow moves only when placeCharging is called. showCharging, showFiring and
 * showAfter switch clip and beam together for subclasses that work in phases. The glow and the
 * beam do not go away with the head by themselves, so destroy ends both.
 */
#include "game/enemies/minions/LaserHeadPiece.hpp"

#include <utility>

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/Shadow.hpp"
#include "game/enemies/minions/LaseRobotoWheel.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "game/powers/ILaserBeam.hpp"
#include "game/powers/PowerLaserBeam.hpp"
#include "game/powers/PowerLaserBeamEternalImmediate.hpp"
#include "game/vfxs/VFXLaserCharging.hpp"

namespace game {

LaserHeadPiece::LaserHeadPiece(Key key, std::string name, double beamOffsetY)
    : Piece(key, std::move(name)), laserOffsetAssistant_(*this, 0, beamOffsetY, 0) {}

void LaserHeadPiece::initThing() {
    Piece::initThing();
    setPeName(BODY);
}

void LaserHeadPiece::initViews() {
    viewAfter_ = addView(FingerAssets::getImageOrClip(CLIP_AFTER, FPS));
    viewCharging_ = addView(FingerAssets::getImageOrClip(CLIP_CHARGING, FPS));
    viewFiring_ = addView(FingerAssets::getImageOrClip(CLIP_FIRING, FPS));
}

void LaserHeadPiece::afterConstructWith(std::shared_ptr<ILaserBeam> beam, std::string_view shadowTexture) {
    Piece::afterConstruct();
    setLifePoints(LIFE);
    setScorePoints(POINTS);
    vfxCharging_ = VFX::make<VFXLaserCharging>(static_cast<unsigned>(group()));
    vfxCharging_->stop();
    if (auto s = enableShadow(shadowTexture)) {
        s->rotating = true;
        s->setObjectDistFromGround(SHADOW_HEIGHT);
    }
    beam_ = std::move(beam);
    // Catches up with a position or rotation that was set before the beam was stored.
    placeBeam();
}

std::shared_ptr<ILaserBeam> LaserHeadPiece::makeBeam(bool immediate, bool blinksWhenFired) {
    if (!immediate) return Thing::create<PowerLaserBeam>(blinksWhenFired);
    auto eternal = Thing::create<PowerLaserBeamEternalImmediate>();
    // This beam fires from its creation, before any phase has asked for it.
    eternal->startFiring();
    return eternal;
}

void LaserHeadPiece::mountWheel(bool rolling) {
    auto wheel = Thing::create<LaseRobotoWheel>();
    if (!rolling) wheel->stop();
    wheel_ = eng::Ref<LaseRobotoWheel>(wheel);
    slotWheel_ = mountSlot({.frontInGroup = false}, wheel);
}

LaseRobotoWheel* LaserHeadPiece::wheel() const {
    return wheel_.get();
}

void LaserHeadPiece::placeBeam() {
    // The setters can run before afterConstructWith has stored a beam, and then there is nothing
    // to place.
    if (beam_) laserOffsetAssistant_.update(&beam_->getThing());
}

void LaserHeadPiece::setX(double v) {
    Piece::setX(v);
    placeBeam();
}

void LaserHeadPiece::setY(double v) {
    Piece::setY(v);
    placeBeam();
}

void LaserHeadPiece::setRotation(double degrees) {
    Piece::setRotation(degrees);
    placeBeam();
}

void LaserHeadPiece::trembleHead() {
    // A random value of 0.5 gives 1 + 0.2 * 0.5 = 1.1. Both axes get the same factor, so the head
    // keeps its proportions.
    const double k = 1 + (MAX_HEAD_SIZE - 1) * eng::random01();
    setUserScale(k, k);
}

void LaserHeadPiece::placeCharging() {
    if (vfxCharging_) vfxCharging_->setPosition(x(), y());
}

void LaserHeadPiece::playCharging() {
    // Placed before it plays, so that the glow does not show up where the robot last charged.
    placeCharging();
    if (vfxCharging_) vfxCharging_->play();
}

void LaserHeadPiece::showCharging() {
    changeView(viewCharging_);
    laserBeam().startCharging();
    playCharging();
}

void LaserHeadPiece::showFiring() {
    changeView(viewFiring_);
    laserBeam().startFiring();
    if (vfxCharging_) vfxCharging_->stop();
}

void LaserHeadPiece::showAfter() {
    // trembleHead leaves the head at its last random size, so the rest has to put it back to 1.
    setUserScale(1, 1);
    changeView(viewAfter_);
    laserBeam().stop();
}

void LaserHeadPiece::die(bool reward) {
    if (vfxCharging_) vfxCharging_->die();
    Piece::die(reward);
}

void LaserHeadPiece::destroy() {
    Piece::destroy();
    // Removed without dying (off screen): the glow would otherwise stay in the state for good.
    if (vfxCharging_) vfxCharging_->die();
    // die does not touch the beam, so this is where it ends, after the head's own removal.
    if (beam_) beam_->die(false);
}

}  // namespace game
