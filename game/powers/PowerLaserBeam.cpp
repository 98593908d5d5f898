/*
 * Switches one beam between off, charging and firing by changing its picture, sound and collisions
 * together. The owner calls startCharging, startFiring or stop; each silences the sound of the
 * state being left, and update then does the per-step work of the current state. Repeating a start
 * call in its own state leaves picture, opacity and sound alone, so an owner may call it every
 * step.
 */
#include "game/powers/PowerLaserBeam.hpp"

#include <cmath>
#include <numbers>

#include "engine/audio/SoundInstance.hpp"
#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/SoundSystemProxy.hpp"

namespace game {

namespace {

bool playing(const std::shared_ptr<eng::SoundInstance>& sound) {
    return sound && sound->isPlaying();
}

void silence(std::shared_ptr<eng::SoundInstance>& sound) {
    if (sound) sound->stop();
    sound.reset();
}

}  // namespace

PowerLaserBeam::PowerLaserBeam(Key key, bool blinkScreen, std::string bodyName, std::string firingSoundName,
                               std::string chargingSoundName, std::string firingClipName,
                               std::string chargingClipName)
    : PowerBeam(key, std::move(bodyName)),
      firingSoundName_(std::move(firingSoundName)),
      chargingSoundName_(std::move(chargingSoundName)),
      firingClipName_(std::move(firingClipName)),
      chargingClipName_(std::move(chargingClipName)),
      blinkScreen_(blinkScreen) {}

void PowerLaserBeam::initViews() {
    chargingView_ = addView(FingerAssets::getImageOrClip(chargingClipName_));
    firingView_ = addView(FingerAssets::getImageOrClip(firingClipName_));
}

// The state is already off by default, but stop() is still needed to turn collisions off and make
// the beam invisible.
void PowerLaserBeam::afterConstruct() {
    PowerBeam::afterConstruct();
    stop();
}

double PowerLaserBeam::alpha() const {
    return view() ? view()->alpha() : 0;
}

void PowerLaserBeam::setAlpha(double a) {
    if (const auto& v = view()) v->setAlpha(a);
}

void PowerLaserBeam::show(std::size_t id) {
    // Skips the change when that view is already up; a matching id with no shown view still forces
    // it.
    if (currentView() != id || !shownView()) changeView(id);
}

void PowerLaserBeam::startCharging() {
    silence(firingSound_);
    if (currentState_ == STATE_CHARGING) return;
    show(chargingView_);
    currentState_ = STATE_CHARGING;
    disableCollisions();
    setAlpha(0);
    if (!playing(chargingSound_)) chargingSound_ = SoundSystemProxy::playSound(chargingSoundName_);
}

void PowerLaserBeam::startFiring() {
    silence(chargingSound_);
    if (currentState_ == STATE_FIRING) return;
    show(firingView_);
    currentState_ = STATE_FIRING;
    enableCollisions();
    setAlpha(1);
    if (!playing(firingSound_)) firingSound_ = SoundSystemProxy::playSound(firingSoundName_);
    // Reached only on entry into firing, because of the early return above, so a held beam flashes
    // once.
    if (blinkScreen_)
        if (auto* world = GameplayWorld::current()) world->screenFlash();
}

void PowerLaserBeam::stop() {
    currentState_ = STATE_OFF;
    disableCollisions();
    silence(firingSound_);
    silence(chargingSound_);
    setAlpha(0);
}

void PowerLaserBeam::update(double dt) {
    PowerBeam::update(dt);
    if (currentState_ == STATE_FIRING) {
        burnTouching(dt);
    } else if (currentState_ == STATE_CHARGING) {
        // Wrapping at pi keeps the sine from going negative, so opacity swings between 0 and 0.5.
        // At 5 pulses a second one pulse lasts 0.2 s: from phase 0, a step of 0.05 s gives pi/4
        // and an opacity of about 0.35.
        pulsationTimer_ =
            std::fmod(pulsationTimer_ + dt * std::numbers::pi * chargingPulsationPerSecond, std::numbers::pi);
        setAlpha(std::sin(pulsationTimer_) / 2);
    }
}

void PowerLaserBeam::destroy() {
    PowerBeam::destroy();
    silence(firingSound_);
    silence(chargingSound_);
}

}  // namespace game
