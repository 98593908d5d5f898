#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.hpp"

namespace eng {

/// The device backend on SDL_mixer. Every sound is decoded once into a chunk and every play runs on its own
/// channel (music too: the mixer's single music stream cannot layer tracks). Only one may be open at a time.
class SdlMixerBackend final : public AudioBackend {
    struct Key {};

  public:
    static constexpr int kChannels = 64;
    static constexpr int kFrequency = 44100;
    static constexpr int kOutputChannels = 2;
    static constexpr int kChunkSize = 1024;
    /// The most threads prepare() decodes on, its own included.
    static constexpr std::size_t kMostPrepareThreads = 6;

    /// Where a play with a start offset begins in a sound's decoded data, and how many bytes it plays.
    struct View {
        std::size_t offset = 0;
        std::size_t length = 0;
    };

    /// Opens the device; null, with the reason in `error`, when it cannot or another one is open.
    static std::unique_ptr<SdlMixerBackend> open(std::string* error = nullptr);
    explicit SdlMixerBackend(Key);  // through open()
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    int channelCount() const override;
    bool load(const std::string& name, const SoundSource& source) override;
    /// Decodes the sound files on the spare cores; each load() of one of them takes its chunk (once).
    void prepare(const std::vector<SoundSource>& sources) override;
    bool start(int channel, std::uint64_t id, const Voice& voice) override;
    void setVolume(int channel, double volume) override;
    void setPan(int channel, double pan) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void halt(int channel) override;
    void haltAll() override;
    void update(double dt, std::vector<End>& ends) override;

    /// The device's sample rate and bytes per sample frame (all channels).
    int frequency() const;
    int frameBytes() const;
    /// The part of a loaded sound a play with that offset plays; nothing when the sound is not loaded.
    std::optional<View> view(const std::string& name, double offset) const;

    /// Byte offset `seconds` into `totalBytes` of data, on a frame boundary, leaving at least one frame to
    /// play.
    static std::size_t alignedOffset(double seconds, int frequency, int frameBytes, std::size_t totalBytes);
    /// Mixer volume (0..128) of a volume in [0, 1].
    static int mixVolume(double volume);
    /// Left and right gains (0..255) of a pan in [-1, 1]: the far side fades, the near side stays full.
    static std::pair<int, int> panGains(double pan);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace eng
