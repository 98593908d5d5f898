#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Clock.hpp"
#include "engine/anim/DelayedCall.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/BlockRecycler.hpp"
#include "tests/support/CountingNew.hpp"

namespace {

class Stepper final : public eng::Animatable {
  public:
    void advanceTime(double dt) override { time += dt; }
    double time = 0;
};

TEST(ClockAllocation, SteadyStateAdvancesAllocateNothing) {
    eng::Clock clock;
    std::vector<double> values(1000, 0.0);
    int updates = 0;
    for (auto& v : values) {
        clock.tween(&v, 0.3, eng::Ease::OutBounce)
            ->fromTo([&v](double x) { v = x; }, 0.0, 1.0)
            .setRepeatCount(0)
            .setReverse(true)
            .setOnUpdate([&updates] { ++updates; });
    }
    std::vector<std::shared_ptr<Stepper>> steppers(100);
    for (auto& s : steppers) {
        s = std::make_shared<Stepper>();
        clock.add(s);
    }
    // A behaviour that re-arms and re-adds its tween from onComplete, and a repeating call.
    double legValue = 0;
    auto leg = std::make_shared<eng::Tween>(&legValue, 0.1);
    leg->to([&](double x) { legValue = x; }, [&] { return legValue; }, 1.0);
    leg->setOnComplete([&] {
        leg->reset(0.1).setEnd(0, legValue > 0.5 ? 0.0 : 1.0);
        clock.add(leg);
    });
    clock.add(leg);
    int calls = 0;
    clock.delayedCall(
        0.05, [&calls] { ++calls; }, 0);

    for (int i = 0; i < 64; ++i) clock.advanceTime(1.0 / 64.0);  // warm up: capacities settle
    counting = true;
    allocations = 0;
    {
        auto probe = std::make_unique<int>(1);  // the counter itself works
        EXPECT_EQ(allocations, 1);
    }
    allocations = 0;
    for (int i = 0; i < 640; ++i) clock.advanceTime(1.0 / 64.0);
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(updates, 640 * 1000);
    EXPECT_GT(calls, 150);
    EXPECT_EQ(clock.size(), 1000u + 100u + 2u);
}

// Tweens of two properties and delayed calls made every frame and run out, as spawns start their glides:
// once warm nothing is allocated, and a tween made in a recycled block starts with only its own
// properties, from its own values.
TEST(ClockAllocation, TweensAndCallsMadeAndRunOutEveryFrameAllocateNothing) {
    eng::Clock clock;
    double x = 0, y = 0;
    int calls = 0, wrong = 0;
    auto spawn = [&](double to) {
        x = 0, y = 0;
        auto tween = clock.tween(&x, 0.25);
        tween->to([&x](double v) { x = v; }, [&x] { return x; }, to)
            .to([&y](double v) { y = v; }, [&y] { return y; }, -to);
        if (tween->numProperties() != 2) ++wrong;
        clock.delayedCall(0.125, [&calls] { ++calls; });
        for (int i = 0; i < 20; ++i) clock.advanceTime(1.0 / 64.0);
        if (x != to || y != -to || !clock.empty()) ++wrong;
    };
    for (int i = 0; i < 4; ++i) spawn(i);
    counting = true;
    allocations = 0;
    for (int i = 0; i < 100; ++i) spawn(10 + i);
    counting = false;
    if (eng::BlockRecycler::kRecycles) {
        EXPECT_EQ(allocations, 0);
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(calls, 104);
}

}  // namespace
