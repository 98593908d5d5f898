#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/AudioCall.hpp"
#include "engine/audio/SoundSource.hpp"

namespace eng {

class SoundInstance;

/// Named sounds in volume groups, played as instances on the channels of a backend. Volumes multiply: group x
/// sound x instance, each clamped into [0, 1]. Everything runs on the main loop; ends are delivered by
/// update(). Fades are the caller's: tween an instance's volume on a clock.
class SoundManager final {
  public:
    /// Start offset every play uses unless it names its own, in seconds.
    static constexpr double kDefaultStartOffset = 0.0;

    explicit SoundManager(std::unique_ptr<AudioBackend> backend);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    /// The backend of the window build: the SDL_mixer device, or the silent one (with an engine-log line)
    /// when the device cannot open.
    static std::unique_ptr<AudioBackend> openDeviceBackend();

    /// Adds a group or changes an existing one. Reserved channels are kept for this group's sounds (music
    /// beside a flood of effects); when they are all busy its sounds share the common channels.
    void addGroup(const std::string& name, double volume = 1, int reservedChannels = 0);
    /// Applies at once to the live instances of the group; an unknown group is added.
    void setGroupVolume(const std::string& name, double volume);
    /// The clamped volume; 1 for a group never added.
    double groupVolume(const std::string& name) const;
    /// Every group and its volume.
    std::map<std::string, double> groupVolumes() const;

    /// Registers (or replaces, stopping its instances) a sound in a group (added when unknown); false, with
    /// an engine-log line, when the backend cannot read it, and the name stays unregistered.
    bool registerSound(const std::string& name, const std::string& group, const SoundSource& source,
                       double volume = 1, int loops = 0);
    /// Sounds about to be registered one by one: the backend may decode them ahead, all at once.
    void prepareSounds(const std::vector<SoundSource>& sources);
    bool hasSound(const std::string& name) const;
    /// Whether the last registration of the name failed because its data could not be read.
    bool isUnreadable(const std::string& name) const;
    /// The sound's own volume; applies at once to its live instances.
    void setSoundVolume(const std::string& name, double volume);
    double soundVolume(const std::string& name) const;
    /// The loop count a play takes when it names none: 0 once, -1 (any negative) forever, n extra repeats.
    void setSoundLoops(const std::string& name, int loops);
    int soundLoops(const std::string& name) const;

    /// Start offset of plays that name none (seconds into the sound; every repeat starts there too).
    void setStartOffset(double seconds);
    double startOffset() const;

    /// Plays a new instance. Loops and offset default to the sound's loops and the manager's offset. A name
    /// that is not registered, or no free channel, gives a silent instance: not playing, ended never fires.
    std::shared_ptr<SoundInstance> play(const std::string& name, double volume = 1, double pan = 0,
                                        std::optional<int> loops = std::nullopt,
                                        std::optional<double> startOffset = std::nullopt);
    /// Stops every instance; none of them fires ended.
    void stopAll();
    /// Main loop, once a frame: advances the backend and fires the ended signals of natural ends.
    void update(double dt);

    /// Playing instances in the order they were played; only those of one sound when a name is given.
    std::vector<std::shared_ptr<SoundInstance>> playing(const std::string& name = {}) const;
    /// Whether an instance of that sound is playing.
    bool isPlaying(const std::string& name) const;

    /// Hears each call the game makes on the manager and its instances, of the kinds given, as a record
    /// (a runner's recorder, tests). With no observer (the game) no record is made.
    using Observer = std::function<void(const AudioCall& call)>;
    void observe(Observer observer,
                 std::initializer_list<AudioCall::Kind> kinds = {
                     AudioCall::Kind::Play, AudioCall::Kind::Stop, AudioCall::Kind::StopAll,
                     AudioCall::Kind::GroupVolume, AudioCall::Kind::SoundVolume, AudioCall::Kind::Volume,
                     AudioCall::Kind::Pan, AudioCall::Kind::Pause, AudioCall::Kind::Resume});

    AudioBackend& backend();

  private:
    class Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace eng
