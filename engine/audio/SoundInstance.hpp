#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Signal.hpp"

namespace eng {

/// One play of a sound. Made by `SoundManager::play`; the handle stays safe to use after the sound ended,
/// after a newer sound took its channel and after the manager is gone (it then does nothing). A silent
/// instance (missing sound, or no channel free) is not playing and its ended signal never fires.
class SoundInstance final {
  public:
    using Id = std::uint64_t;

    /// What a live instance reports its changes to (the sound manager).
    class Host {
      public:
        virtual ~Host() = default;
        /// Whether the instance still holds its channel.
        virtual bool isLive(const SoundInstance& instance) const = 0;
        /// The instance's (clamped) volume or pan changed; `requested` is the value asked for.
        virtual void volumeChanged(const SoundInstance& instance, double requested) = 0;
        virtual void panChanged(const SoundInstance& instance, double requested) = 0;
        /// Pause (true) or resume (false) was asked for.
        virtual void pauseChanged(const SoundInstance& instance, bool paused) = 0;
        /// Stop was asked for.
        virtual void stopRequested(const SoundInstance& instance) = 0;
    };

    /// Made by the sound manager; volume and pan are clamped here. The name is shared with the manager's own
    /// record of the sound.
    SoundInstance(std::weak_ptr<Host> host, Id id, std::shared_ptr<const std::string> name, double volume,
                  double pan);
    SoundInstance(const SoundInstance&) = delete;
    SoundInstance& operator=(const SoundInstance&) = delete;

    /// Unique among the instances of its manager; the low 16 bits are the channel (0xffff when silent).
    Id id() const { return id_; }
    /// The sound's name as it was asked for.
    const std::string& name() const { return *name_; }
    /// The instance's own volume in [0, 1]; the heard one is group x sound x this.
    double volume() const { return volume_; }
    /// Clamps to [0, 1] and applies at once.
    void setVolume(double volume);
    /// -1 left to 1 right.
    double pan() const { return pan_; }
    /// Clamps to [-1, 1] and applies at once.
    void setPan(double pan);
    /// From the play until its natural end or a stop; a paused instance is still playing.
    bool isPlaying() const;
    bool isPaused() const { return paused_ && isPlaying(); }
    void pause();
    void resume();
    /// Silences it for good; `ended` does not fire (it fires on a natural end only).
    void stop();
    /// Fires once, on the main loop, when the sound played to its end (all loops done).
    Signal<>& ended() { return ended_; }

    /// Values a request is clamped to: volume into [0, 1], pan into [-1, 1]; NaN gives 0.
    static double clampVolume(double volume);
    static double clampPan(double pan);

  private:
    std::weak_ptr<Host> host_;
    Id id_;
    std::shared_ptr<const std::string> name_;
    double volume_;
    double pan_;
    bool paused_ = false;
    Signal<> ended_;
};

}  // namespace eng
