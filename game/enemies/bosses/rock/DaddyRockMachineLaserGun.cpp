/*
 * Carries a ring of laser beams on a piece and drives them through two phases. The beams are
 * created charging in afterConstruct, and update() then moves and turns them with the gun until
 * the phase clock reaches chargingDelay and switches them to firing. Later work goes through
 * laserBeams(), so beams that have already gone are skipped.
 */
#include "game/enemies/bosses/rock/DaddyRockMachineLaserGun.hpp"

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/powers/PowerLaserBeam.hpp"

namespace game {

// A count below one becomes one, so the gun has at least one beam.
DaddyRockMachineLaserGun::DaddyRockMachineLaserGun(Key key, int nOfLaserBeams)
    : Piece(key, "piece"), nOfLaserBeams_(nOfLaserBeams < 1 ? 1 : nOfLaserBeams) {}

void DaddyRockMachineLaserGun::initThing() {
    Piece::initThing();
    setPeName("pe_daddy_rock_machine_laser_gun");
}

void DaddyRockMachineLaserGun::initViews() {
    Piece::initViews();
    addView(FingerAssets::getImageOrClip("img_daddy_rock_machine_laser_gun", CLIP_FPS));
}

void DaddyRockMachineLaserGun::afterConstruct() {
    Piece::afterConstruct();
    for (int i = 0; i < nOfLaserBeams_; ++i) {
        auto beam = Thing::create<PowerLaserBeam>();
        beam->startCharging();
        // Three beams start at 0, 120 and 240 degrees; 360.0 keeps the division in floating point.
        beam->setRotation(i * 360.0 / nOfLaserBeams_);
        beam->setPosition(x(), y());
        beam->setGroup(group());
        laserBeams_.emplace_back(beam);
    }
    // Once firing, the beams never stop while the gun lives.
    phases_.onEnter(Phase::Firing, [this] {
        for (auto* beam : laserBeams()) beam->startFiring();
    });
}

std::vector<PowerLaserBeam*> DaddyRockMachineLaserGun::laserBeams() const {
    std::vector<PowerLaserBeam*> out;
    for (const auto& beam : laserBeams_)
        if (auto* b = beam.get()) out.push_back(b);
    return out;
}

void DaddyRockMachineLaserGun::setGroup(int group) {
    Piece::setGroup(group);
    for (auto* beam : laserBeams()) beam->setGroup(group);
}

void DaddyRockMachineLaserGun::update(double dt) {
    Piece::update(dt);
    if (killed()) return;
    // At 70 degrees per second, a 0.1 s step turns the beams by -7 degrees when rotatingLeft is
    // set.
    const double turn = rotatingSpeed * dt * (rotatingLeft ? -1 : 1);
    for (auto* beam : laserBeams()) {
        beam->setPosition(x(), y());
        beam->setRotation(beam->rotation() + turn);
    }
    phases_.update(dt, [this](Phase phase) {
        if (phase == Phase::Charging && phases_.timeInPhase() >= chargingDelay) phases_.go(Phase::Firing);
    });
}

void DaddyRockMachineLaserGun::destroy() {
    Piece::destroy();
    for (auto* beam : laserBeams()) beam->kill();
}

}  // namespace game
