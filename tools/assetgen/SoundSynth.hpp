#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/Manifest.hpp"

namespace assetgen {

/// Synthesizes the placeholder sounds: mono 16-bit PCM WAV. One-shots start after a silent lead (every
/// instance skips its first 25 ms) and fade to zero; loops hold whole cycles of every partial, so they start
/// and end on a zero crossing and repeat without a click.
class SoundSynth final {
  public:
    static constexpr int kRate = 22050;             ///< samples per second
    static constexpr double kLeadMs = 30.0;         ///< silence before a one-shot's content
    static constexpr double kMaxMs = 10 * 60000.0;  ///< the longest sound: ten minutes

    /// The samples of a sound or music entry (options synth, ms, f, f2, notes, step, loop, intro, vol).
    static std::vector<std::int16_t> render(const Entry& e);
    /// Writes samples as a WAV file; throws std::runtime_error on failure.
    static void writeWav(const std::vector<std::int16_t>& samples, const std::string& path);
};

}  // namespace assetgen
