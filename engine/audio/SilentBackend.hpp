#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.hpp"

namespace eng {

/// The backend without a device: it plays nothing but simulates playing time from each sound's length,
/// advanced by update(dt), so ends and loops fall on the same frames in every run. What the game asks of the
/// sound manager is heard through the manager's observer, not kept here.
class SilentBackend final : public AudioBackend {
  public:
    static constexpr int kChannels = 64;
    /// An end is due once the played time is this close to the length: keeps frame sums like 60 x 1/60 on
    /// time.
    static constexpr double kEndTolerance = 1e-9;

    /// A voice being simulated.
    struct VoiceState {
        std::string name;
        double volume = 1;  ///< effective volume
        double pan = 0;
        double span = 0;      ///< seconds one repeat plays (length minus offset)
        double position = 0;  ///< seconds into the current repeat
        int loopsLeft = 0;    ///< -1 forever
        bool paused = false;
        std::uint64_t id = 0;
    };

    explicit SilentBackend(int channels = kChannels);

    int channelCount() const override { return channels_; }
    bool load(const std::string& name, const SoundSource& source) override;
    bool start(int channel, std::uint64_t id, const Voice& voice) override;
    void setVolume(int channel, double volume) override;
    void setPan(int channel, double pan) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void halt(int channel) override;
    void haltAll() override;
    void update(double dt, std::vector<End>& ends) override;

    /// The length of a loaded sound in seconds; -1 when not loaded.
    double length(const std::string& name) const;
    /// The voice on a channel, or null when the channel is free.
    const VoiceState* voice(int channel) const;

    /// Length in seconds of encoded data: a WAV (from its header) or an Ogg Vorbis or Opus stream (from its
    /// last page); nothing when the data is neither.
    static std::optional<double> measure(const std::vector<std::uint8_t>& bytes);

  private:
    int channels_;
    std::unordered_map<std::string, double> lengths_;
    // A channel's voice; a free channel keeps its last one's name for the next start.
    struct Channel {
        VoiceState state;
        bool live = false;
    };
    std::vector<Channel> voices_;
};

}  // namespace eng
