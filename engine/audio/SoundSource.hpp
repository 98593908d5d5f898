#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

/// Where a sound's data comes from: a file, encoded bytes in memory (WAV or OGG), or for the silent backend
/// only a length in seconds.
struct SoundSource {
    std::string path;                                        ///< a file to decode, when not empty
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;  ///< encoded bytes, when set (and no path)
    double length = -1;  ///< seconds; when >= 0 the silent backend takes it instead of measuring the data

    /// A sound file.
    static SoundSource file(std::string filePath) {
        SoundSource s;
        s.path = std::move(filePath);
        return s;
    }
    /// Encoded bytes held in memory.
    static SoundSource memory(std::vector<std::uint8_t> data) {
        SoundSource s;
        s.bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(data));
        return s;
    }
    /// A sound known only by its length (silent backend; a device backend has nothing to play).
    static SoundSource ofLength(double seconds) {
        SoundSource s;
        s.length = seconds;
        return s;
    }
};

}  // namespace eng
