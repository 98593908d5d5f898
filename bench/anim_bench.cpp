/*
 * Measures one clock update with 10000 endless tweens and 1000 looping clips attached. Setup stays
 * outside the timed loop, and the figure at the end converts the measured seconds per iteration to
 * microseconds.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/Figures.hpp"
#include "engine/anim/Clock.hpp"
#include "engine/anim/Tween.hpp"

namespace {

constexpr double kDt = 1.0 / 64.0;

// Steps a frame index at its frame rate, as a movie clip would (the display module brings the real one).
class ClipStandIn final : public eng::Animatable {
  public:
    ClipStandIn(int frames, double fps) : frames_(frames), frameTime_(1.0 / fps) {}
    void advanceTime(double dt) override {
        time_ += dt;
        // Loops because one dt may span several frames, and keeps the remainder so the rate does
        // not drift. At 24 fps a frame lasts about 0.0417 s: three ticks of 1/64 s reach 0.0469,
        // step once and leave 0.0052.
        while (time_ >= frameTime_) {
            time_ -= frameTime_;
            frame_ = (frame_ + 1) % frames_;
        }
    }
    int frame() const { return frame_; }

  private:
    int frames_;
    double frameTime_;
    double time_ = 0;
    int frame_ = 0;
};

void BM_ClockUpdate10kTweens1kClips(benchmark::State& state) {
    constexpr int kTweens = 10000;
    constexpr int kClips = 1000;
    eng::Clock clock;
    // Sized once and never grown, since the tweens hold pointers to its elements.
    std::vector<double> values(kTweens, 0.0);
    for (int i = 0; i < kTweens; ++i) {
        // Forever back and forth, so every tween keeps running however long the benchmark takes.
        clock.tween(&values[i], 0.5 + 0.001 * i, eng::Ease::InOut)
            ->fromTo([v = &values[i]](double x) { *v = x; }, 0.0, 100.0)
            .setRepeatCount(0)
            .setReverse(true);
    }
    std::vector<std::shared_ptr<ClipStandIn>> clips;
    for (int i = 0; i < kClips; ++i) {
        // Lengths of 8 to 15 frames and rates of 12 to 24 fps keep the clips from stepping in
        // unison.
        clips.push_back(std::make_shared<ClipStandIn>(8 + i % 8, 12.0 + i % 13));
        clock.add(clips.back());
    }
    for (auto _ : state) {
        clock.advanceTime(kDt);
        benchmark::DoNotOptimize(values.data());
    }
    benchmark::DoNotOptimize(clips.front()->frame());
}
BENCHMARK(BM_ClockUpdate10kTweens1kClips);

BENCH_FIGURE("clock_update_10k_tweens_1k_clips", "us", [](const bench::Runs& r) {
    auto it = r.find("BM_ClockUpdate10kTweens1kClips");
    // Yields 0 when a filter left the benchmark out.
    return it == r.end() ? 0.0 : it->second.secondsPerIteration * 1e6;
});

}  // namespace
