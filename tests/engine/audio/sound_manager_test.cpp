/*
 * Runs the sound manager on a backend that keeps each voice's state in memory, so a test can
 * compare what was asked for with what the voice got. Tests register sounds by length, play them,
 * step time with frames() and then read the handles, the recorded calls or the voices. Time moves
 * only through update(), so a sound's end falls on an exact frame. The recorded calls carry the
 * frame count of the moment, which lets a test check when a sound started as well as that it did.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SilentBackend.hpp"
#include "engine/audio/SoundInstance.hpp"
#include "engine/audio/SoundManager.hpp"

namespace {

using eng::AudioCall;
using eng::SilentBackend;
using eng::SoundInstance;
using eng::SoundManager;
using eng::SoundSource;

// 1/64 is a power of two and so exact in a double: steps add up without rounding error, and 16 of
// them are exactly 0.25 s.
constexpr double kDt = 0.015625;

// A manager on the silent backend, with the frame counter a runner would keep.
class SilentAudio : public ::testing::Test {
  protected:
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
    SilentAudio() {
        auto backend = std::make_unique<SilentBackend>();
        silent = backend.get();
        audio = std::make_unique<SoundManager>(std::move(backend));
        // Both lists grow together in call order, so right after an action calls.back() is the
        // last call it caused.
        audio->observe([this](const AudioCall& call) {
            stamped.push_back({frame, call});
            calls.push_back(call);
        });
    }

    // Registering a name again replaces the sound, which the table-driven tests use to change the
    // length between cases. A failed ASSERT here returns from this helper only; the test itself
    // runs on.
    void sound(const std::string& name, double seconds, const std::string& group = "SFX", int loops = 0) {
        ASSERT_TRUE(audio->registerSound(name, group, SoundSource::ofLength(seconds), 1, loops));
    }
    void frames(int n, double dt = kDt) {
        for (int i = 0; i < n; ++i) {
            // The counter moves before the update, so a listener running inside the nth update
            // sees frame n, and a sound it starts is stamped with n.
            ++frame;
            audio->update(dt);
        }
    }
    // The low 16 bits of an id pick the channel and the rest tell its successive sounds apart. For
    // a stale handle this therefore returns the voice of whatever holds the channel now.
    const SilentBackend::VoiceState* voiceOf(const SoundInstance& i) const {
        return silent->voice(int(i.id() & 0xffff));
    }
    std::vector<std::pair<int, std::string>> plays() const {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& [f, call] : stamped)
            if (call.kind == AudioCall::Kind::Play) out.emplace_back(f, call.name);
        return out;
    }

    // Borrowed from the manager, so it must not be used once audio has been reset.
    SilentBackend* silent = nullptr;
    std::unique_ptr<SoundManager> audio;
    int frame = 0;
    std::vector<std::pair<int, AudioCall>> stamped;
    std::vector<AudioCall> calls;
};

TEST_F(SilentAudio, IntroHandsOverToItsLoopOnTheNaturalEnd) {
    sound("bgm_menu_attack", 0.5, "BGM");
    sound("bgm_menu", 2.0, "BGM");
    auto intro = audio->play("bgm_menu_attack");
    std::shared_ptr<SoundInstance> loop;
    // The handle is kept in loop, outside the listener, so the test can follow a sound that was
    // started in the middle of an update. The -1 overrides the count of 0 the sound was registered
    // with.
    intro->ended().add([&] { loop = audio->play("bgm_menu", 1, 0, -1); });

    // 31 steps are 0.484375 s, one step short of the intro's 0.5 s.
    frames(31);
    EXPECT_TRUE(intro->isPlaying());
    EXPECT_EQ(loop, nullptr);
    frames(1);  // 32 x 1/64 = 0.5 s: the intro ends and the loop starts in the same update
    EXPECT_FALSE(intro->isPlaying());
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(plays(), (std::vector<std::pair<int, std::string>>{{0, "bgm_menu_attack"}, {32, "bgm_menu"}}));

    // 640 frames are 10 s, five whole lengths of the 2 s sound, so a single pass would have ended
    // long before.
    frames(64 * 10);  // the loop repeats forever
    EXPECT_TRUE(loop->isPlaying());
    ASSERT_EQ(audio->playing().size(), 1u);
    EXPECT_EQ(audio->playing("bgm_menu").front(), loop);
}

TEST_F(SilentAudio, StopAndStopAllNeverFireEnded) {
    sound("bgm_intro", 0.25, "BGM");
    sound("sfx_a", 0.25);
    int ends = 0;
    auto stopped = audio->play("bgm_intro");
    stopped->ended().add([&] { ++ends; });
    stopped->stop();
    EXPECT_FALSE(stopped->isPlaying());

    auto a = audio->play("bgm_intro");
    auto b = audio->play("sfx_a");
    a->ended().add([&] { ++ends; });
    b->ended().add([&] { ++ends; });
    audio->stopAll();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(audio->playing().empty());
    // One second is four times the sounds' length, so an end that was merely delayed by the stop
    // would show up here.
    frames(64);
    EXPECT_EQ(ends, 0);

    // Stopping a sound that already ended is harmless, and its end fired exactly once.
    auto c = audio->play("sfx_a");
    c->ended().add([&] { ++ends; });
    frames(64);
    c->stop();
    frames(64);
    EXPECT_EQ(ends, 1);

    ASSERT_GE(calls.size(), 2u);
    // The late stop is still reported to the observer, but with live false because the sound had
    // ended at its 16th frame.
    EXPECT_EQ(calls.back().kind, AudioCall::Kind::Stop);
    EXPECT_FALSE(calls.back().live);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const AudioCall& k) { return k.kind == AudioCall::Kind::StopAll; }),
              1);
}

TEST_F(SilentAudio, VolumesAndPansAreClampedButRecordedAsAsked) {
    sound("sfx_beep", 1);
    struct Case {
        double volume, pan, heardVolume, heardPan;
    };
    // Volume is held to 0..1 and pan to -1..1, with NaN becoming 0. For {2, -3} the call is
    // recorded as 2 and -3 while the voice gets 1 and -1.
    const Case cases[] = {
        {1.2, 0.5, 1, 0.5}, {2, -3, 1, -1}, {-0.0625, 7, 0, 1}, {0.25, -1, 0.25, -1}, {NAN, NAN, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
        auto played = audio->play("sfx_beep", c.volume, c.pan);
        // This refers into a vector that the next recorded call may reallocate, so it is read only
        // before the second play below.
        const auto& call = calls.back();
        EXPECT_EQ(call.kind, AudioCall::Kind::Play);
        // NaN is unequal even to itself, so EXPECT_EQ on a recorded NaN would fail however right
        // the record was.
        if (!std::isnan(c.volume)) {
            EXPECT_EQ(call.volume, c.volume);
        }
        if (!std::isnan(c.pan)) {
            EXPECT_EQ(call.pan, c.pan);
        }
        EXPECT_EQ(played->volume(), c.heardVolume);
        EXPECT_EQ(played->pan(), c.heardPan);
        ASSERT_NE(voiceOf(*played), nullptr);
        EXPECT_EQ(voiceOf(*played)->volume, c.heardVolume);
        EXPECT_EQ(voiceOf(*played)->pan, c.heardPan);

        // The same through the live setters.
        auto later = audio->play("sfx_beep");
        later->setVolume(c.volume);
        later->setPan(c.pan);
        EXPECT_EQ(voiceOf(*later)->volume, c.heardVolume);
        EXPECT_EQ(voiceOf(*later)->pan, c.heardPan);
        if (!std::isnan(c.pan)) {
            EXPECT_EQ(calls.back().pan, c.pan);
        }
    }
    audio->setGroupVolume("SFX", 1.5);
    EXPECT_EQ(audio->groupVolume("SFX"), 1);
    EXPECT_EQ(calls.back().kind, AudioCall::Kind::GroupVolume);
    EXPECT_EQ(calls.back().volume, 1.5);
}

TEST_F(SilentAudio, IdsAreUniqueAndStaleHandlesNeverTouchANewerSound) {
    sound("sfx_a", 1);
    auto old = audio->play("sfx_a");
    old->stop();
    auto newer = audio->play("sfx_a", 0.5);
    ASSERT_EQ(old->id() & 0xffff, newer->id() & 0xffff) << "the newer sound reuses the channel";
    EXPECT_NE(old->id(), newer->id());

    // These calls name the same channel as the newer sound. They must be dropped because the full
    // id no longer matches, or the newer one would stop, pause or jump to volume 1.
    old->stop();
    old->setVolume(1);
    old->pause();
    EXPECT_TRUE(newer->isPlaying());
    EXPECT_FALSE(newer->isPaused());
    EXPECT_EQ(voiceOf(*newer)->volume, 0.5);

    std::vector<SoundInstance::Id> ids{old->id(), newer->id()};
    // Every other play asks for a name that was not registered: silent instances need ids of their
    // own too.
    for (int i = 0; i < 100; ++i) ids.push_back(audio->play(i % 2 ? "sfx_a" : "missing")->id());
    // Sorting puts equal ids side by side, where adjacent_find sees any duplicate.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());

    // A handle that outlives its manager does nothing.
    int ends = 0;
    newer->ended().add([&] { ++ends; });
    // The backend goes with its manager, so the checks below read the handle and not voiceOf().
    // The handle still remembers the volume it is given.
    audio.reset();
    EXPECT_FALSE(newer->isPlaying());
    newer->setVolume(0.2);
    newer->pause();
    newer->resume();
    newer->stop();
    EXPECT_EQ(newer->volume(), 0.2);
    EXPECT_EQ(ends, 0);
}

TEST_F(SilentAudio, GroupAndSoundVolumesApplyToLiveInstances) {
    audio->addGroup("BGM", 0.5);
    ASSERT_TRUE(audio->registerSound("bgm_level", "BGM", SoundSource::ofLength(9), 0.5));
    sound("sfx_shot", 9);
    auto music = audio->play("bgm_level", 0.8);
    auto shot = audio->play("sfx_shot");
    // A voice's volume is the product of group, sound and instance volume, here 0.5 * 0.5 * 0.8 =
    // 0.2.
    EXPECT_DOUBLE_EQ(voiceOf(*music)->volume, 0.5 * 0.5 * 0.8);

    audio->setGroupVolume("BGM", 0);
    EXPECT_EQ(voiceOf(*music)->volume, 0);
    EXPECT_EQ(voiceOf(*shot)->volume, 1);
    auto silentButPlaying = audio->play("bgm_level");
    EXPECT_TRUE(silentButPlaying->isPlaying()) << "a group at 0 still makes instances";

    audio->setGroupVolume("BGM", 1);
    audio->setSoundVolume("bgm_level", 1);
    // The instance's own 0.8 comes back after the group was at 0, so the product has to be made
    // anew from the separate factors; rescaling the last result would stay at 0.
    EXPECT_DOUBLE_EQ(voiceOf(*music)->volume, 0.8);
    music->setVolume(0.25);  // a fade's step
    EXPECT_DOUBLE_EQ(voiceOf(*music)->volume, 0.25);
    audio->setGroupVolume("BGM", 0.5);
    music->setVolume(0.5);
    EXPECT_DOUBLE_EQ(voiceOf(*music)->volume, 0.25) << "later steps multiply the group's new volume";
    // SFX is listed at 1 although no one added it: registering a sound in it was enough.
    EXPECT_EQ(audio->groupVolumes(), (std::map<std::string, double>{{"BGM", 0.5}, {"SFX", 1}}));
}

TEST_F(SilentAudio, AnObserverHearsOnlyTheKindsItAsksForAndNoneHearsNothing) {
    sound("sfx_move", 9);
    std::vector<AudioCall::Kind> heard;
    audio->observe([&](const AudioCall& call) { heard.push_back(call.kind); },
                   {AudioCall::Kind::Play, AudioCall::Kind::Stop});
    auto move = audio->play("sfx_move");
    for (int i = 1; i <= 3; ++i) move->setVolume(i * 0.25);  // what a moving avatar does every frame
    move->setPan(0.5);
    EXPECT_DOUBLE_EQ(voiceOf(*move)->volume, 0.75) << "the change reaches the voice unheard";
    move->stop();
    EXPECT_EQ(heard, (std::vector<AudioCall::Kind>{AudioCall::Kind::Play, AudioCall::Kind::Stop}));
    // An empty observer takes the place of the former one, so the play and volume change that
    // follow leave heard at two entries.
    audio->observe({}, {});
    audio->play("sfx_move")->setVolume(0.5);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(SilentAudio, LoopsCountDownAndRepeatFromTheOffset) {
    struct Case {
        double length;
        int loops;
        double offset;
        int endFrame;  // 0: never within the run
    };
    // Loops count the repeats after the first pass: 0.25 s is 16 frames, so 2 loops end at 3 * 16
    // = 48. A repeat starts from the offset again: 0.5 s from 0.25 with one loop lasts 16 + 16 =
    // 32 frames, where repeating from the beginning would give 48. Any negative count, -7 as well
    // as -1, repeats without end.
    const Case cases[] = {
        {0.25, 0, 0, 16}, {0.25, 2, 0, 48}, {0.5, 1, 0.25, 32}, {0.25, -1, 0, 0},
        {0.25, -7, 0, 0}, {0.1, 0, 0.5, 1},  // an offset past the end ends at the next update, loops or not
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " s, loops " << c.loops << ", offset " << c.offset);
        sound("sfx_loop", c.length);
        auto played = audio->play("sfx_loop", 1, 0, c.loops, c.offset);
        int endedAt = 0;
        const int start = frame;
        played->ended().add([&] { endedAt = frame - start; });
        frames(200);
        EXPECT_EQ(endedAt, c.endFrame);
        EXPECT_EQ(played->isPlaying(), c.endFrame == 0);
        // An endless case is still live here. Stopping it fires no end, so its listener can't
        // write to endedAt after this pass's locals are gone.
        played->stop();
    }
    // The sound's own loop count applies when the play names none.
    sound("sfx_alarm", 0.25, "SFX", -1);
    auto alarm = audio->play("sfx_alarm");
    // The recorded call holds the count that was settled on, not a mark for the default.
    EXPECT_EQ(calls.back().loops, -1);
    frames(200);
    EXPECT_TRUE(alarm->isPlaying());
}

TEST_F(SilentAudio, EndFramesAreDeterministic) {
    struct Case {
        double length, dt;
        int endFrame;
    };
    // A sound ends on the first frame that reaches its length: 0.31 s at 0.1 needs 4. Rounding
    // must not add a frame: ten doubles of 0.1 sum to slightly less than 1, yet the end has to
    // come on frame 10.
    const Case cases[] = {
        {1.0, 1.0 / 60, 60}, {1.0, 0.1, 10},    {0.3, 0.1, 3},       {0.31, 0.1, 4},
        {0.5, kDt, 32},      {0.5001, kDt, 33}, {2.0, 1.0 / 30, 60}, {0.01, kDt, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " s at dt " << c.dt);
        // The second run starts at a later frame count and must still take as many frames as the
        // first.
        for (int run = 0; run < 2; ++run) {
            sound("sfx_x", c.length);
            auto played = audio->play("sfx_x");
            int endedAt = 0;
            const int start = frame;
            played->ended().add([&] { endedAt = frame - start; });
            frames(c.endFrame - 1, c.dt);
            EXPECT_TRUE(played->isPlaying());
            frames(1, c.dt);
            EXPECT_EQ(endedAt, c.endFrame);
        }
    }
}

TEST_F(SilentAudio, PausedTimeDoesNotCount) {
    sound("sfx_x", 0.5);
    auto played = audio->play("sfx_x");
    // 16 frames before the pause and 15 + 1 after it make the 32 of 0.5 s; the 100 in between add
    // nothing.
    frames(16);
    played->pause();
    EXPECT_TRUE(played->isPlaying());
    EXPECT_TRUE(played->isPaused());
    frames(100);
    EXPECT_TRUE(played->isPlaying());
    played->resume();
    frames(15);
    EXPECT_TRUE(played->isPlaying());
    frames(1);
    EXPECT_FALSE(played->isPlaying());
}

TEST_F(SilentAudio, MissingSoundsAndFullChannelsGiveSilentInstances) {
    auto missing = audio->play("sfx_nothing", 0.5);
    EXPECT_FALSE(missing->isPlaying());
    EXPECT_EQ(missing->name(), "sfx_nothing");
    EXPECT_FALSE(calls.back().live);

    // Music keeps its reserved channels while effects flood the rest.
    audio->addGroup("BGM", 1, 2);
    sound("bgm_a", 1, "BGM");
    sound("sfx_a", 1);
    std::vector<std::shared_ptr<SoundInstance>> live;
    // Endless loops hold their channels for the whole test, so the later plays can't succeed just
    // because an effect ran out.
    for (int i = 0; i < SilentBackend::kChannels; ++i) live.push_back(audio->play("sfx_a", 1, 0, -1));
    EXPECT_EQ(std::count_if(live.begin(), live.end(), [](const auto& i) { return i->isPlaying(); }),
              SilentBackend::kChannels - 2);
    auto full = live.back();
    EXPECT_FALSE(full->isPlaying());
    int ends = 0;
    full->ended().add([&] { ++ends; });
    missing->ended().add([&] { ++ends; });
    EXPECT_TRUE(audio->play("bgm_a")->isPlaying());
    EXPECT_TRUE(audio->play("bgm_a")->isPlaying());
    EXPECT_FALSE(audio->play("bgm_a")->isPlaying()) << "reserved and shared channels are all busy";
    // Long enough for the two music sounds to end, while instances that never got a channel must
    // not report an end at all.
    frames(200);
    EXPECT_EQ(ends, 0);

    audio->stopAll();
    EXPECT_TRUE(audio->play("sfx_a")->isPlaying()) << "stop-all frees the channels";
}

TEST_F(SilentAudio, RegisteringReadsLengthsAndReplacesSounds) {
    EXPECT_FALSE(audio->registerSound("sfx_bad", "SFX", SoundSource::memory({1, 2, 3, 4})));
    EXPECT_FALSE(audio->registerSound("sfx_gone", "SFX", SoundSource::file("/nonexistent/x.wav")));
    EXPECT_FALSE(audio->hasSound("sfx_bad"));
    EXPECT_FALSE(audio->hasSound("sfx_gone"));

    sound("sfx_x", 10);
    auto old = audio->play("sfx_x");
    // The new registration changes group and length together, and the group UI comes into being
    // with volume 1.
    ASSERT_TRUE(audio->registerSound("sfx_x", "UI", SoundSource::ofLength(0.25)));
    EXPECT_FALSE(old->isPlaying()) << "a replaced sound stops its instances";
    EXPECT_EQ(silent->length("sfx_x"), 0.25);
    EXPECT_EQ(audio->groupVolume("UI"), 1);
    EXPECT_TRUE(audio->isPlaying("sfx_x") == false);
    auto newer = audio->play("sfx_x");
    EXPECT_TRUE(audio->isPlaying("sfx_x"));
    frames(16);
    EXPECT_FALSE(newer->isPlaying());
}

TEST_F(SilentAudio, DefaultStartOffsetShortensEveryPlay) {
    audio->setStartOffset(0.025);
    // The offset skips the first 0.025 s of 0.275 s, which leaves 0.25 s or 16 frames.
    sound("sfx_x", 0.025 + 0.25);
    auto played = audio->play("sfx_x");
    EXPECT_EQ(calls.back().offset, 0.025);
    frames(15);
    EXPECT_TRUE(played->isPlaying());
    frames(1);
    EXPECT_FALSE(played->isPlaying());
}

TEST_F(SilentAudio, AnEndedListenerMayStopEverything) {
    sound("sfx_short", 0.25);
    sound("sfx_long", 0.25);
    auto a = audio->play("sfx_short");
    auto b = audio->play("sfx_long");
    int ends = 0;
    // This runs while the update is still handing out ends, so the manager must bear having its
    // playing sounds cleared from inside a listener.
    a->ended().add([&] {
        ++ends;
        audio->stopAll();  // b ended in the same update: it was already done, and still hears its end
    });
    b->ended().add([&] { ++ends; });
    frames(16);
    EXPECT_EQ(ends, 2);
}

}  // namespace
