#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioCall.hpp"
#include "engine/audio/SilentBackend.hpp"
#include "engine/audio/SoundInstance.hpp"
#include "engine/audio/SoundManager.hpp"
#include "engine/core/BlockRecycler.hpp"
#include "tests/support/CountingNew.hpp"

namespace {

using eng::AudioCall;
using eng::SilentBackend;
using eng::SoundManager;
using eng::SoundSource;

constexpr double kDt = 0.015625;

// Explosions and shots in play: sounds with names too long to sit inside a string, each started, heard by an
// observer and ended, over and over. Once the first plays made their room, none allocates; and each voice and
// handle is its own play's, not one before it on the same channel.
TEST(SoundAllocation, ASteadyStreamOfPlaysAllocatesNothing) {
    auto backend = std::make_unique<SilentBackend>(4);
    auto* silent = backend.get();
    SoundManager audio(std::move(backend));
    const std::string boom = "sfx_explosion_medium_far_away", shot = "sfx_small_plasma_shot";
    ASSERT_TRUE(audio.registerSound(boom, "SFX", SoundSource::ofLength(3 * kDt)));
    ASSERT_TRUE(audio.registerSound(shot, "SFX", SoundSource::ofLength(kDt)));
    std::size_t heardLetters = 0;
    int ended = 0;
    audio.observe([&](const AudioCall& call) { heardLetters += call.name.size(); },
                  {AudioCall::Kind::Play, AudioCall::Kind::Stop});
    auto round = [&](int i) {
        auto a = audio.play(boom, 0.5);
        auto b = audio.play(i % 2 ? shot : boom, 1, -0.5);
        if (i % 3 == 0) b->stop();
        for (int f = 0; f < 4; ++f) audio.update(kDt);
        ended += !a->isPlaying() && !b->isPlaying();
    };
    for (int i = 0; i < 8; ++i) round(i);

    counting = true;
    allocations = 0;
    {
        auto probe = std::make_unique<int>(1);  // the counter itself works
        EXPECT_EQ(allocations, 1);
    }
    allocations = 0;
    for (int i = 0; i < 200; ++i) round(i);
    counting = false;
    if (eng::BlockRecycler::kRecycles) {
        EXPECT_EQ(allocations, 0);
    }
    EXPECT_EQ(ended, 208);

    auto last = audio.play(shot, 0.25);
    auto* voice = silent->voice(int(last->id() & 0xffff));
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->name, shot);
    EXPECT_EQ(voice->position, 0);
    EXPECT_EQ(voice->volume, 0.25);
    EXPECT_FALSE(voice->paused);
    auto older = audio.play(boom);
    audio.update(kDt);
    audio.update(kDt);
    EXPECT_FALSE(last->isPlaying());
    EXPECT_EQ(last->name(), shot);
    EXPECT_EQ(older->name(), boom);
    EXPECT_TRUE(older->isPlaying());
    EXPECT_GT(heardLetters, 0u);
}

// A handle may outlive its manager, and a play of a sound never registered still names it.
TEST(SoundAllocation, HandlesOutliveTheirManager) {
    std::shared_ptr<eng::SoundInstance> kept, unknown;
    {
        SoundManager audio(std::make_unique<SilentBackend>());
        ASSERT_TRUE(audio.registerSound("sfx_long_enough_to_need_room", "SFX", SoundSource::ofLength(1)));
        kept = audio.play("sfx_long_enough_to_need_room");
        unknown = audio.play("sfx_nobody_registered_this_one");
        EXPECT_TRUE(kept->isPlaying());
    }
    EXPECT_FALSE(kept->isPlaying());
    EXPECT_EQ(kept->name(), "sfx_long_enough_to_need_room");
    EXPECT_EQ(unknown->name(), "sfx_nobody_registered_this_one");
    kept->setVolume(0.5);
    kept->stop();
}

}  // namespace
