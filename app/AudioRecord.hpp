#pragma once

#include <cstdint>

#include "app/History.hpp"
#include "app/Json.hpp"
#include "engine/core/SignalGuard.hpp"

namespace eng {
class SoundInstance;
class SoundManager;
struct AudioCall;
}  // namespace eng

namespace app {

/// The dump's "audio": the groups, the music, every play that found a voice with the volume and pan the sound
/// front end gave it right after its start, and every stop. It hears the sound manager and the front end
/// while it lives.
class AudioRecord final {
  public:
    /// `frame` is the host's count of frames completed, read at each event. Without `record` (a window build)
    /// only the groups and the music are shown, and no call is observed.
    AudioRecord(eng::SoundManager& manager, const long& frame, bool record);
    ~AudioRecord();
    AudioRecord(const AudioRecord&) = delete;
    AudioRecord& operator=(const AudioRecord&) = delete;

    Json json() const;

  private:
    void heard(const eng::AudioCall& call);
    void started(const eng::SoundInstance& instance, double volume, double pan);

    eng::SoundManager& manager_;
    const long& frame_;
    History plays_;
    History stops_;
    // The instance of the newest play row: the front end adjusts it right after the start.
    std::uint64_t lastPlay_ = 0;
    bool recording_;
    eng::SignalGuard guard_;
};

}  // namespace app
