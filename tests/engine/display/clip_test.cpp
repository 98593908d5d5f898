#include <gtest/gtest.h>

#include "engine/display/MovieClip.hpp"
#include "engine/display/Texture.hpp"

using namespace eng;

namespace {

std::vector<std::shared_ptr<Texture>> frames(std::size_t n) {
    std::vector<std::shared_ptr<Texture>> out;
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(Texture::solid(4, 4, 0x100000 * static_cast<unsigned>(i + 1)));
    return out;
}

// Advances in steps of 1/64 s (exact in binary) and records the frame after each step.
std::vector<std::size_t> run(MovieClip& clip, int steps) {
    std::vector<std::size_t> out;
    for (int i = 0; i < steps; ++i) {
        clip.advanceTime(1.0 / 64);
        out.push_back(clip.currentFrame());
    }
    return out;
}

}  // namespace

TEST(MovieClipTiming, FpsSetsTheFrameTime) {
    const auto f = frames(3);
    MovieClip clip(f, 16);  // 4 steps a frame
    EXPECT_DOUBLE_EQ(clip.totalTime(), 3.0 / 16);
    EXPECT_EQ(clip.texture(), f[0]);
    EXPECT_EQ(run(clip, 12), (std::vector<std::size_t>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 0}));
    EXPECT_EQ(clip.texture(), f[0]);
    EXPECT_DOUBLE_EQ(MovieClip(f).fps(), 12);
}

TEST(MovieClipTiming, PerFrameDurationHoldsTheFirstFrame) {
    MovieClip clip(frames(3), 32);  // 2 steps a frame
    clip.setFrameDuration(0, 6.0 / 64);
    EXPECT_EQ(run(clip, 10), (std::vector<std::size_t>{0, 0, 0, 0, 0, 1, 1, 2, 2, 0}));
    EXPECT_THROW(clip.setFrameDuration(0, 0), std::invalid_argument);
    EXPECT_THROW(clip.setFps(-1), std::invalid_argument);
}

TEST(MovieClipTiming, NewFpsForgetsEveryPerFrameDuration) {
    MovieClip clip(frames(3), 32);
    EXPECT_THROW(clip.frameDuration(3), std::out_of_range);
    EXPECT_THROW(clip.setFrameDuration(3, 1.0 / 64), std::out_of_range);
    clip.setFrameDuration(1, 6.0 / 64);
    EXPECT_DOUBLE_EQ(clip.frameDuration(0), 1.0 / 32);
    EXPECT_DOUBLE_EQ(clip.frameDuration(1), 6.0 / 64);
    EXPECT_DOUBLE_EQ(clip.totalTime(), 10.0 / 64);
    clip.setFps(64);  // 1 step a frame
    EXPECT_DOUBLE_EQ(clip.frameDuration(1), 1.0 / 64);
    EXPECT_DOUBLE_EQ(clip.totalTime(), 3.0 / 64);
    EXPECT_EQ(run(clip, 4), (std::vector<std::size_t>{1, 2, 0, 1}));
}

TEST(MovieClipTiming, CompletesOnEachLoopAndOnceWithoutLoop) {
    MovieClip clip(frames(2), 32);  // loop of 4 steps
    int completions = 0;
    clip.completed().add([&] { ++completions; });
    run(clip, 12);
    EXPECT_EQ(completions, 3);
    EXPECT_TRUE(clip.isPlaying());
    EXPECT_FALSE(clip.isComplete());

    clip.setLoop(false);
    clip.setCurrentFrame(0);
    completions = 0;
    EXPECT_EQ(run(clip, 8), (std::vector<std::size_t>{0, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(clip.isComplete());
    EXPECT_FALSE(clip.isPlaying());

    // One big step crosses several loops and reports each.
    MovieClip fast(frames(2), 32);
    int n = 0;
    fast.completed().add([&] { ++n; });
    fast.advanceTime(0.5);  // eight loops of 1/16 s
    EXPECT_EQ(n, 8);
}

// A run with --dt 1e9 steps every clip by a billion seconds: one step, not a billion laps one at a time.
TEST(MovieClipTiming, AHugeStepSkipsWholeLapsInOneGoAndLandsWhereTheTimeSays) {
    MovieClip clip(frames(3), 10);  // laps of 0.3 s
    int n = 0;
    clip.completed().add([&] { ++n; });
    clip.advanceTime(0.15);  // into the second frame
    clip.advanceTime(1e9);
    EXPECT_EQ(n, MovieClip::kMaxLapReports) << "every lap up to the bound";
    EXPECT_TRUE(clip.isPlaying());
    // 1e9 + 0.15 s is 3333333333 laps and 0.25 s: the third frame.
    EXPECT_EQ(clip.currentFrame(), 2u);
    MovieClip stopper(frames(2), 10);
    int stops = 0;
    stopper.completed().add([&] {
        ++stops;
        stopper.stop();
    });
    stopper.advanceTime(1e9);
    EXPECT_EQ(stops, 1) << "a listener that stops the clip ends the step";
    EXPECT_FALSE(stopper.isPlaying());
}

TEST(MovieClipTiming, ASingleFrameNeverCompletes) {
    MovieClip still(frames(1));
    int n = 0;
    still.completed().add([&] { ++n; });
    still.setLoop(false);
    still.advanceTime(10);
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(still.isComplete());
}

TEST(MovieClipControl, StopPauseAndSettableFrame) {
    const auto f = frames(4);
    MovieClip clip(f, 32);
    run(clip, 5);
    EXPECT_EQ(clip.currentFrame(), 2u);
    clip.pause();
    run(clip, 10);
    EXPECT_EQ(clip.currentFrame(), 2u);  // halts where it stands
    clip.play();
    run(clip, 2);
    EXPECT_EQ(clip.currentFrame(), 3u);
    clip.stop();
    EXPECT_EQ(clip.currentFrame(), 0u);
    EXPECT_FALSE(clip.isPlaying());
    run(clip, 10);
    EXPECT_EQ(clip.currentFrame(), 0u);

    clip.setCurrentFrame(3);
    EXPECT_EQ(clip.texture(), f[3]);
    EXPECT_THROW(clip.setCurrentFrame(4), std::out_of_range);
    clip.play();
    EXPECT_EQ(run(clip, 2), (std::vector<std::size_t>{3, 0}));  // the set frame is shown its full time

    // A listener that stops the clip at its end leaves it on frame 0, halted.
    MovieClip once(frames(2), 32);
    once.completed().add([&] { once.stop(); });
    run(once, 10);
    EXPECT_EQ(once.currentFrame(), 0u);
    EXPECT_FALSE(once.isPlaying());

    // Non-looping clip played again after completing starts over.
    MovieClip replay(frames(2), 32);
    replay.setLoop(false);
    run(replay, 4);
    ASSERT_TRUE(replay.isComplete());
    replay.play();
    EXPECT_EQ(replay.currentFrame(), 0u);
    EXPECT_TRUE(replay.isPlaying());
}
