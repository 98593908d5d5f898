/*
 * Keeps one play's own volume, pan and paused flag, and forwards each change to a host held by
 * weak pointer. Setters store the clamped value before calling the host, because the host reads it
 * back from the instance. Once the host is gone, only the local values change.
 */
#include "engine/audio/SoundInstance.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

SoundInstance::SoundInstance(std::weak_ptr<Host> host, Id id, std::shared_ptr<const std::string> name,
                             double volume, double pan)
    : host_(std::move(host)),
      id_(id),
      name_(std::move(name)),
      volume_(clampVolume(volume)),
      pan_(clampPan(pan)) {}

// NaN is tested first because clamp would pass it through.
double SoundInstance::clampVolume(double volume) {
    return std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0);
}

double SoundInstance::clampPan(double pan) {
    return std::isnan(pan) ? 0.0 : std::clamp(pan, -1.0, 1.0);
}

void SoundInstance::setVolume(double volume) {
    volume_ = clampVolume(volume);
    if (auto host = host_.lock()) host->volumeChanged(*this, volume);
}

void SoundInstance::setPan(double pan) {
    pan_ = clampPan(pan);
    if (auto host = host_.lock()) host->panChanged(*this, pan);
}

bool SoundInstance::isPlaying() const {
    auto host = host_.lock();
    return host && host->isLive(*this);
}

void SoundInstance::pause() {
    if (auto host = host_.lock()) {
        // The flag changes only while the channel is held, but the host is told either way, so
        // requests on ended instances still reach it.
        if (host->isLive(*this) && !paused_) paused_ = true;
        host->pauseChanged(*this, true);
    }
}

void SoundInstance::resume() {
    if (auto host = host_.lock()) {
        if (host->isLive(*this)) paused_ = false;
        host->pauseChanged(*this, false);
    }
}

void SoundInstance::stop() {
    if (auto host = host_.lock()) host->stopRequested(*this);
}

}  // namespace eng
