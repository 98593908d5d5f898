/*
 * Runs the trail's looping sound: play() starts it, stop() ends it for now, and die() blocks later
 * play() calls.
 */
#include "game/FingerTrail.hpp"

#include <utility>

#include "engine/audio/SoundInstance.hpp"
#include "game/SoundSystemProxy.hpp"

namespace game {

FingerTrail::FingerTrail(std::string sound, int group) : soundName_(std::move(sound)), group_(group) {}

FingerTrail::~FingerTrail() {
    if (sound_) sound_->stop();
}

void FingerTrail::play() {
    if (killed_) return;
    playing_ = true;
    // Requested only when none is held, so repeated calls do not stack sounds.
    if (!sound_) sound_ = SoundSystemProxy::playSound(soundName_);
}

void FingerTrail::stop() {
    playing_ = false;
    if (sound_) sound_->stop();
    sound_.reset();
}

void FingerTrail::die() {
    stop();
    killed_ = true;
}

void FingerTrail::setPosition(double px, double py) {
    x_ = px;
    y_ = py;
}

}  // namespace game
