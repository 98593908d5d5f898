/*
 * Shows that a particle system which has reached its full count advances and renders without heap
 * allocations.
 */
#include <gtest/gtest.h>

#include "engine/anim/Clock.hpp"
#include "engine/core/Random.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "tests/engine/particles/Configs.hpp"
#include "tests/engine/particles/RecordingRenderer.hpp"
#include "tests/support/CountingNew.hpp"

TEST(ParticleAllocation, SteadyStateAllocatesNothing) {
    eng::seedRandom(5);
    eng::Clock clock;
    auto ps = std::make_shared<eng::ParticleSystem>(eng::ParticleConfig::parse(ptest::kFingerHurt), nullptr);
    ps->setMaxParticles(380);
    clock.add(ps);
    ptest::RecordingRenderer r;
    r.keep = false;
    ps->start();
    // Whatever is allocated on first use must happen in this second, before counting starts.
    for (int i = 0; i < 60; ++i) clock.advanceTime(1.0 / 60);  // warm up to the full count

    counting = true;
    allocations = 0;
    for (int i = 0; i < 300; ++i) {
        ps->setEmitterPosition(i % 160, 100);
        clock.advanceTime(1.0 / 60);
        ps->render(r, {});
    }
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(ps->numParticles(), 300u);
    // 300 frames of more than 300 quads each, so the loop really drew while it was being counted.
    EXPECT_GT(r.count, 300u * 300u);
}
