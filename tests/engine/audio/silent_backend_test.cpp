/*
 * Checks how the silent backend finds a sound's length without decoding it, since that length
 * decides when a sound ends in a run with no device. Small builders put together Ogg pages with
 * Vorbis or Opus headers, and WAV data comes from the shared helper. The tests measure good, cut
 * short and malformed data, then register a file through the SoundManager and let simulated time
 * run past its end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/SilentBackend.hpp"
#include "engine/audio/SoundInstance.hpp"
#include "engine/audio/SoundManager.hpp"
#include "tests/engine/audio/TestWav.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

void putLe(Bytes& b, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}

// One Ogg page holding a single packet (no CRC: a length reader does not check it).
Bytes oggPage(std::uint64_t granule, const Bytes& packet) {
    Bytes page{'O', 'g', 'g', 'S', 0, 0};
    putLe(page, granule, 8);
    putLe(page, 1, 4);  // serial
    putLe(page, 0, 4);  // sequence
    putLe(page, 0, 4);  // crc
    page.push_back(1);
    // One length byte describes the whole packet, so a packet must stay under 255 bytes; the
    // longest used here has 200.
    page.push_back(std::uint8_t(packet.size()));
    page.insert(page.end(), packet.begin(), packet.end());
    return page;
}

Bytes oggStream(const Bytes& head, std::uint64_t lastGranule) {
    Bytes out = oggPage(0, head);
    const Bytes audio(200, 0x55);
    for (int i = 0; i < 3; ++i) {
        // The middle page has all bits set as its granule, which in Ogg means that no packet ends
        // there. A reader must not take it for a position; the others count 1000 and 3000.
        auto page = oggPage(i == 1 ? ~std::uint64_t(0) : 1000u * (i + 1), audio);
        out.insert(out.end(), page.begin(), page.end());
    }
    auto last = oggPage(lastGranule, audio);
    out.insert(out.end(), last.begin(), last.end());
    auto open = oggPage(~std::uint64_t(0), audio);  // a trailing page where no packet ends
    out.insert(out.end(), open.begin(), open.end());
    return out;
}

Bytes vorbisHead(std::uint32_t rate) {
    Bytes p{1, 'v', 'o', 'r', 'b', 'i', 's'};
    putLe(p, 0, 4);  // version
    p.push_back(2);  // channels
    putLe(p, rate, 4);
    for (int i = 0; i < 3; ++i) putLe(p, 0, 4);  // bitrates
    p.push_back(0xb8);
    p.push_back(1);
    return p;
}

// The pre-skip is the number of samples dropped at the start, so it comes off the last granule:
// (48312 - 312) / 48000 gives the 1.0 s expected below.
Bytes opusHead(std::uint16_t preSkip) {
    Bytes p{'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2};
    putLe(p, preSkip, 2);
    putLe(p, 44100, 4);  // the input rate: granules still count 48 kHz
    putLe(p, 0, 3);
    return p;
}

TEST(SilentBackendMeasure, LengthsOfWavAndOggData) {
    struct Case {
        const char* what;
        Bytes data;
        double length;
    };
    Bytes odd = audiotest::makeWav(8000, 1, 1001);
    // A list chunk of odd size before the data: the reader must skip its pad byte.
    Bytes listed = odd;
    const Bytes list{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where the data chunk starts, after 12 bytes of RIFF header and 24 of format
    // chunk; moving on by i keeps the inserted bytes in order.
    for (std::size_t i = 0; i < list.size(); ++i)
        listed.insert(listed.begin() + 36 + std::ptrdiff_t(i), list[i]);
    const Case cases[] = {
        {"stereo wav", audiotest::makeWav(22050, 2, 22050 / 2), 0.5},
        {"mono wav", odd, 1001.0 / 8000},
        {"wav with a padded chunk", listed, 1001.0 / 8000},
        {"vorbis", oggStream(vorbisHead(44100), 88200), 2.0},
        {"opus", oggStream(opusHead(312), 48000 + 312), 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto length = eng::SilentBackend::measure(c.data);
        ASSERT_TRUE(length.has_value());
        EXPECT_DOUBLE_EQ(*length, c.length);
    }
    auto truncated = audiotest::makeWav(8000, 1, 100);
    // The 50 bytes left hold 25 two-byte frames, so the length comes from what is there and not
    // from the 200 bytes the header states.
    truncated.resize(44 + 50);  // a header that claims more data than the file holds
    EXPECT_DOUBLE_EQ(eng::SilentBackend::measure(truncated).value(), 25.0 / 8000);

    // Nothing at all, a tag without a header, zeros, and a well-formed Ogg page whose packet is
    // neither Vorbis nor Opus.
    const Bytes bad[] = {{}, {'R', 'I', 'F', 'F'}, Bytes(100, 0), oggPage(0, Bytes(30, 7))};
    for (const auto& b : bad) EXPECT_FALSE(eng::SilentBackend::measure(b).has_value());
}

// Headers the mixer refuses are refused headless too, so a headless run does not play what a window cannot.
TEST(SilentBackendMeasure, AWavOfNoChannelsOrNoBitsIsRefusedAsTheMixerRefusesIt) {
    // Byte offsets into the header makeWav writes: the channel count is at 22 and the bits per
    // sample at 34, two bytes each.
    for (const auto& [what, offset] : {std::pair{"no channels", 22}, std::pair{"no bits", 34}}) {
        SCOPED_TRACE(what);
        Bytes wav = audiotest::makeWav(8000, 1, 100);
        // The untouched header must measure first, so that the refusal below can only come from
        // the zeroed field.
        ASSERT_TRUE(eng::SilentBackend::measure(wav).has_value());
        wav[std::size_t(offset)] = 0;
        wav[std::size_t(offset) + 1] = 0;
        EXPECT_FALSE(eng::SilentBackend::measure(wav).has_value());
    }
}

TEST(SilentBackendMeasure, FilesRegisterWithTheirLength) {
    audiotest::TempDir dir("silent_backend");
    const auto path = dir.write("sfx_tone.wav", audiotest::makeWav(16000, 1, 4000));
    auto backend = std::make_unique<eng::SilentBackend>();
    auto* silent = backend.get();
    eng::SoundManager audio(std::move(backend));
    ASSERT_TRUE(audio.registerSound("sfx_tone", "SFX", eng::SoundSource::file(path)));
    EXPECT_DOUBLE_EQ(silent->length("sfx_tone"), 0.25);
    auto played = audio.play("sfx_tone");
    // Three steps of 0.1 s pass the 0.25 s of the tone (4000 frames at 16000 Hz); two would not.
    for (int i = 0; i < 3; ++i) audio.update(0.1);
    EXPECT_FALSE(played->isPlaying());
}

}  // namespace
