/*
 * Runs the SDL mixer backend on a real but soundless device and checks it mostly through the
 * SoundManager that owns it. The fixture opens the device, hands it to the manager and registers a
 * two-second tone; the tests then play, stop and re-register sounds and look at the decoded data
 * through the backend's views. Since only one backend can hold the device at a time, each test
 * relies on the one before having released it. The offset, volume and pan arithmetic is checked on
 * its own, without a device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/SdlMixerBackend.hpp"
#include "engine/audio/SoundInstance.hpp"
#include "engine/audio/SoundManager.hpp"
#include "tests/engine/audio/TestWav.hpp"

namespace {

using eng::SdlMixerBackend;
using eng::SoundManager;
using eng::SoundSource;

// The device on the dummy driver: it mixes in real time, so no test waits for a natural end.
class MixerAudio : public ::testing::Test {
  protected:
    // The last argument of 0 keeps a driver already set in the environment; this has to run before
    // the first open.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    void SetUp() override {
        std::string error;
        auto backend = SdlMixerBackend::open(&error);
        ASSERT_NE(backend, nullptr) << error;
        // The pointer is taken before ownership moves to the manager, and is valid only as long as
        // the manager lives.
        mixer = backend.get();
        audio = std::make_unique<SoundManager>(std::move(backend));
        tone = dir.write("sfx_tone.wav", audiotest::makeWav(22050, 1, 22050 * 2));
        ASSERT_TRUE(audio->registerSound("sfx_tone", "SFX", SoundSource::file(tone)));
    }

    audiotest::TempDir dir{"sdl_mixer_backend"};
    std::string tone;
    SdlMixerBackend* mixer = nullptr;
    // Declared last so that it is destroyed first: the manager and its device are gone before the
    // folder with the tone is removed.
    std::unique_ptr<SoundManager> audio;
};

TEST_F(MixerAudio, OpensOnceAndPlaysAGeneratedWav) {
    EXPECT_GE(mixer->channelCount(), 64);
    EXPECT_GT(mixer->frequency(), 0);
    EXPECT_GT(mixer->frameBytes(), 0);
    std::string error;
    // The fixture still holds the device, so a second open must return null and say why.
    EXPECT_EQ(SdlMixerBackend::open(&error), nullptr);
    EXPECT_FALSE(error.empty());

    auto a = audio->play("sfx_tone", 0.5, -0.5, -1, 0.025);
    auto b = audio->play("sfx_tone");
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_NE(a->id(), b->id());
    // Settings out of range are accepted without an error; the volume of 2 reads back as 1.
    a->setVolume(2);
    a->setPan(-9);
    a->pause();
    a->resume();
    EXPECT_EQ(a->volume(), 1);

    ASSERT_TRUE(
        audio->registerSound("sfx_mem", "SFX", SoundSource::memory(audiotest::makeWav(11025, 2, 500))));
    EXPECT_TRUE(audio->play("sfx_mem")->isPlaying());
    // Data that cannot be decoded fails to register, yet playing its name still returns an
    // instance that can be asked, one that is not playing.
    EXPECT_FALSE(
        audio->registerSound("sfx_junk", "SFX", SoundSource::memory(std::vector<std::uint8_t>(64, 9))));
    EXPECT_FALSE(audio->play("sfx_junk")->isPlaying());
}

// Sounds decoded ahead, on several threads, load as they would one by one: the same data, an unreadable or
// missing file still fails, a source not prepared still loads, and a prepared chunk is taken only once.
TEST_F(MixerAudio, PreparedSoundsLoadAsTheyWouldAlone) {
    std::vector<std::pair<std::string, SoundSource>> sounds;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "sfx_" + std::to_string(i);
        // Rate, channels and frames all vary so that no two sounds last equally long: sound 0 has
        // 1000 frames at 11025 Hz, about 91 ms, and sound 1 has 1700 at 22050 Hz, about 77 ms. A
        // chunk handed to the wrong name would then show as a wrong length.
        sounds.emplace_back(
            name, SoundSource::file(dir.write(
                      name + ".wav", audiotest::makeWav(i % 2 ? 22050 : 11025, 1 + i % 2, 1000 + 700 * i))));
    }
    sounds.emplace_back("sfx_junk",
                        SoundSource::file(dir.write("sfx_junk.wav", std::vector<std::uint8_t>(64, 9))));
    sounds.emplace_back(
        "sfx_gone", SoundSource::file((std::filesystem::path(tone).parent_path() / "sfx_gone.wav").string()));
    std::vector<SoundSource> sources;
    for (const auto& [name, source] : sounds) sources.push_back(source);
    sources.push_back(sources.front());  // twice in the list: decoded once

    // Registers every sound in list order and returns its decoded length in bytes, or -1 where
    // loading failed, so two runs can be compared as plain vectors.
    const auto lengths = [&] {
        std::vector<long> out;
        for (const auto& [name, source] : sounds) {
            const bool loaded = audio->registerSound(name, "SFX", source);
            const auto whole = mixer->view(name, 0);
            out.push_back(loaded && whole ? long(whole->length) : -1);
        }
        return out;
    };
    audio->prepareSounds(sources);
    const std::vector<long> prepared = lengths();
    const std::vector<long> alone = lengths();  // the prepared chunks were taken: these decode again
    EXPECT_EQ(prepared, alone);
    // An assertion that ends the test, because the lines below index up to 13: twelve good sounds,
    // then the junk and the missing one.
    ASSERT_EQ(prepared.size(), 14u);
    EXPECT_EQ(prepared[12], -1) << "junk";
    EXPECT_EQ(prepared[13], -1) << "missing";
    const std::set<long> distinct(prepared.begin(), prepared.begin() + 12);
    EXPECT_EQ(distinct.size(), 12u) << "each file its own length";
    // The set is sorted, so a smallest length above 0 means that none of the twelve failed with
    // -1.
    EXPECT_GT(*distinct.begin(), 0);
    EXPECT_TRUE(audio->play("sfx_11")->isPlaying());
}

TEST_F(MixerAudio, HaltsAreNotNaturalEndsAndStaleIdsAreDropped) {
    int ends = 0;
    auto old = audio->play("sfx_tone", 1, 0, -1);
    old->ended().add([&] { ++ends; });
    old->stop();  // the mixer reports this halt through its end callback
    auto newer = audio->play("sfx_tone", 1, 0, -1);
    newer->ended().add([&] { ++ends; });
    // The low 16 bits of an id are its channel. Both sounds must have had the same one, or the
    // checks below would pass without testing a reused channel.
    ASSERT_EQ(old->id() & 0xffff, newer->id() & 0xffff);
    audio->update(1.0 / 60);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(newer->isPlaying()) << "the halt of the older sound must not end the newer one";
    // The old handle's id no longer matches the channel's current sound, so this second stop must
    // do nothing.
    old->stop();
    EXPECT_TRUE(newer->isPlaying());

    audio->stopAll();
    audio->update(1.0 / 60);
    EXPECT_FALSE(newer->isPlaying());
    EXPECT_EQ(ends, 0);
}

TEST_F(MixerAudio, AllChannelsBusyGivesSilentInstances) {
    std::vector<std::shared_ptr<eng::SoundInstance>> played;
    // Six plays more than there are channels: the first ones fill every channel and the rest get
    // instances that never sound but still take calls.
    for (int i = 0; i < mixer->channelCount() + 6; ++i) played.push_back(audio->play("sfx_tone", 1, 0, -1));
    int live = 0;
    for (const auto& p : played) live += p->isPlaying();
    EXPECT_EQ(live, mixer->channelCount());
    EXPECT_FALSE(played.back()->isPlaying());
    played.back()->stop();
    played.back()->setVolume(0.5);
    audio->stopAll();
    EXPECT_TRUE(audio->play("sfx_tone")->isPlaying());
}

TEST_F(MixerAudio, OffsetViewsAreFrameAligned) {
    const int frame = mixer->frameBytes();
    const auto whole = mixer->view("sfx_tone", 0);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->offset, 0u);
    const std::size_t total = whole->length;
    EXPECT_EQ(total % std::size_t(frame), 0u);
    // Most of these offsets fall between two frames and must round down. At 44100 Hz, for
    // instance, 0.0251 s is 1106.91 frames, so the view starts at frame 1106; a start inside a
    // frame would mix up the bytes of samples and channels.
    for (double offset : {0.025, 0.0251, 1.0 / 3, 1.99}) {
        SCOPED_TRACE(offset);
        const auto v = mixer->view("sfx_tone", offset);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->offset % std::size_t(frame), 0u);
        EXPECT_EQ(v->offset, std::size_t(std::floor(offset * mixer->frequency())) * std::size_t(frame));
        EXPECT_EQ(v->offset + v->length, total);
        EXPECT_TRUE(audio->play("sfx_tone", 1, 0, 0, offset)->isPlaying());
    }
    const auto past = mixer->view("sfx_tone", 60);
    EXPECT_EQ(past->length, std::size_t(frame)) << "an offset past the end leaves one frame";
    EXPECT_FALSE(mixer->view("nothing", 0).has_value());
}

TEST(SdlMixerBackendMath, AlignedOffsetsVolumesAndPans) {
    struct Offset {
        double seconds;
        int frequency, frameBytes;
        std::size_t total, expected;
    };
    // Each case works out whole frames, then bytes. 0.025 s at 44100 Hz is 1102.5 frames, cut to
    // 1102, or 4408 bytes. A negative time gives 0. One second into 400 bytes of 4-byte frames
    // stops at the last frame, 99. In the last case 7 bytes hold just one whole 6-byte frame, so
    // the start stays at 0.
    const Offset offsets[] = {
        {0.025, 44100, 4, 44100 * 4, 1102 * 4},
        {0.025, 48000, 8, 48000 * 8, 1200 * 8},
        {0, 44100, 4, 400, 0},
        {-1, 44100, 4, 400, 0},
        {1, 44100, 4, 400, 99 * 4},
        {0.5, 10, 6, 7, 0},
    };
    for (const auto& o : offsets)
        EXPECT_EQ(SdlMixerBackend::alignedOffset(o.seconds, o.frequency, o.frameBytes, o.total), o.expected)
            << o.seconds << " s of " << o.total << " bytes";

    EXPECT_EQ(SdlMixerBackend::mixVolume(1), 128);
    EXPECT_EQ(SdlMixerBackend::mixVolume(0.5), 64);
    EXPECT_EQ(SdlMixerBackend::mixVolume(0), 0);
    EXPECT_EQ(SdlMixerBackend::panGains(0), std::make_pair(255, 255));
    EXPECT_EQ(SdlMixerBackend::panGains(-1), std::make_pair(255, 0));
    EXPECT_EQ(SdlMixerBackend::panGains(1), std::make_pair(0, 255));
    // Panning only turns down the far side and leaves the near one at 255; half way, 127.5 rounds
    // up to 128.
    EXPECT_EQ(SdlMixerBackend::panGains(0.5), std::make_pair(128, 255));
}

TEST(SdlMixerBackendOpen, TheWindowBuildGetsTheDeviceOrTheSilentBackend) {
    // Set again here because this test does not use the fixture and may run without its suite
    // setup.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto backend = SoundManager::openDeviceBackend();
    ASSERT_NE(backend, nullptr);
    EXPECT_NE(dynamic_cast<SdlMixerBackend*>(backend.get()), nullptr);
    // With the device taken, the next one falls back to silence instead of failing.
    auto second = SoundManager::openDeviceBackend();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(dynamic_cast<SdlMixerBackend*>(second.get()), nullptr);
    EXPECT_GE(second->channelCount(), 64);
}

}  // namespace
