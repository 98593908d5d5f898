/*
 * Builds 16-bit PCM WAV data in memory and writes byte vectors to files in a temporary folder, so
 * an audio test can work out a sound's exact length from the rate and frame count it asked for.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/LogCapture.hpp"

namespace audiotest {

// A 16-bit PCM WAV of a sine tone, written the way any editor would.
inline std::vector<std::uint8_t> makeWav(int rate, int channels, int frames, double hz = 440) {
    std::vector<std::uint8_t> out;
    // Puts out the low bytes of v lowest first, as RIFF needs on any machine; a negative sample
    // goes through as its 16-bit pattern.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(t[i]));
    };
    const std::uint32_t block = std::uint32_t(channels) * 2;
    const std::uint32_t data = block * std::uint32_t(frames);
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, so the 44 header bytes count as 36.
    put(36 + data, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(std::uint32_t(channels), 2);
    put(std::uint32_t(rate), 4);
    put(std::uint32_t(rate) * block, 4);
    put(block, 2);
    put(16, 2);
    tag("data");
    put(data, 4);
    for (int f = 0; f < frames; ++f) {
        const auto s = std::int16_t(8000 * std::sin(2 * M_PI * hz * f / rate));
        for (int c = 0; c < channels; ++c) put(std::uint16_t(s), 2);
    }
    return out;
}

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
  public:
    explicit TempDir(const std::string& tag) : dir_(tag) {}
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const auto file = dir_.path / name;
        // The stream is a temporary: it is flushed and closed when this statement ends, before the
        // caller gets the path.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return file.string();
    }

  private:
    testsupport::TempDir dir_;
};

}  // namespace audiotest
