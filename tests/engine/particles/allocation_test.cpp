#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/anim/Clock.hpp"
#include "engine/core/Random.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "tests/engine/particles/Configs.hpp"
#include "tests/engine/particles/RecordingRenderer.hpp"

// Counts heap allocations in this test binary while `counting` is on.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
bool counting = false;
long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

TEST(ParticleAllocation, SteadyStateAllocatesNothing) {
    eng::seedRandom(5);
    eng::Clock clock;
    auto ps = std::make_shared<eng::ParticleSystem>(eng::ParticleConfig::parse(ptest::kFingerHurt), nullptr);
    ps->setMaxParticles(380);
    clock.add(ps);
    ptest::RecordingRenderer r;
    r.keep = false;
    ps->start();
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
    EXPECT_GT(r.count, 300u * 300u);
}
