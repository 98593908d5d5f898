/*
 * Keeps an endless beam attached to a stand at a fixed direction. The constructor turns that
 * direction into an offset from the centre, and afterConstruct makes the beam, starts it and
 * places it. After that setX and setY carry it along, and destroy ends it before the stand is
 * removed.
 */
#include "game/enemies/minions/LaserVase.hpp"

#include <cmath>
#include <numbers>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/Shadow.hpp"
#include "game/powers/PowerLaserBeamEternalImmediate.hpp"

namespace game {

namespace {

double sinDeg(double a) {
    return std::sin(a * std::numbers::pi / 180);
}
double cosDeg(double a) {
    return std::cos(a * std::numbers::pi / 180);
}

}  // namespace

// At the default 270 degrees the sine is -1 and the cosine 0, so the offset is 10, 0. At 90
// degrees it is -10, 0.
LaserVase::LaserVase(Key key, double laserDirection)
    : Piece(key, "laser_vase"),
      laserDirection_(laserDirection),
      laserOffsetAssistant_(*this, -DISTANCE_FROM_CENTER * sinDeg(laserDirection),
                            -DISTANCE_FROM_CENTER * cosDeg(laserDirection), laserDirection) {}

void LaserVase::initThing() {
    Piece::initThing();
    setPeName("pe_laser_vase");
}

void LaserVase::initViews() {
    addView(FingerAssets::getImageOrClip("img_laser_vase", 12));
}

void LaserVase::afterConstruct() {
    Piece::afterConstruct();
    setLifePoints(1);
    setScorePoints(0);
    if (auto s = enableShadow()) s->setObjectDistFromGround(SHADOW_HEIGHT);
    auto beam = Thing::create<PowerLaserBeamEternalImmediate>();
    beam->setGroup(static_cast<int>(BEAM_GROUP));
    beam->startFiring();
    laser_ = beam;
    placeBeam();
}

bool LaserVase::hit(double /*value*/, double /*chargeValue*/) {
    // Piece::hit is not called, so a shot takes nothing from the single life point.
    return false;
}

void LaserVase::destroy() {
    if (laser_) laser_->die(false);
    Piece::destroy();
}

void LaserVase::placeBeam() {
    if (laser_) laserOffsetAssistant_.update(&laser_->getThing());
}

void LaserVase::setX(double v) {
    Piece::setX(v);
    placeBeam();
}

void LaserVase::setY(double v) {
    Piece::setY(v);
    placeBeam();
}

}  // namespace game
