#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/SoundSource.hpp"

namespace eng {

/// What plays the voices of a `SoundManager`. The manager picks the channel of every play and keeps the
/// instances; a backend only runs voices on channels and reports the ones that ended by themselves.
class AudioBackend {
  public:
    /// A voice to start: values already clamped and multiplied out.
    struct Voice {
        const std::string& name;  ///< the registered sound
        double volume = 1;        ///< effective volume in [0, 1] (group x sound x instance)
        double pan = 0;           ///< in [-1, 1]
        int loops = 0;            ///< 0 once, -1 forever, n extra repeats
        double offset = 0;        ///< seconds skipped at the start of every repeat
    };
    /// A voice that finished on its own: the channel and the id it was started with.
    struct End {
        int channel = 0;
        std::uint64_t id = 0;
    };

    virtual ~AudioBackend() = default;

    /// Number of channels, the most voices at once.
    virtual int channelCount() const = 0;
    /// Decodes (or measures) a sound under a name, replacing an older one of that name; false when
    /// unreadable.
    virtual bool load(const std::string& name, const SoundSource& source) = 0;
    /// Sounds about to be loaded one by one: a backend may decode them ahead all at once (on several
    /// threads), so that load() only takes the result. Nothing by default; what load() returns stays the
    /// same.
    virtual void prepare(const std::vector<SoundSource>& sources) { (void)sources; }
    /// Starts a voice on a free channel; false when it cannot play.
    virtual bool start(int channel, std::uint64_t id, const Voice& voice) = 0;
    /// Live changes of a playing voice.
    virtual void setVolume(int channel, double volume) = 0;
    virtual void setPan(int channel, double pan) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    /// Silences a channel at once; an end it may still report for that voice is dropped by the manager.
    virtual void halt(int channel) = 0;
    virtual void haltAll() = 0;
    /// Advances by dt seconds and appends the ends seen since the last call (the manager drops stale ones).
    virtual void update(double dt, std::vector<End>& ends) = 0;
};

}  // namespace eng
