#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/Figures.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/Space.hpp"

namespace {

constexpr int kBodies = 500;
constexpr int kTiles = 60;  // big boxes among the moving circles
constexpr float kField = 195;
constexpr float kDt = 1.0f / 60;
constexpr double kStepsPerSecond = 60;

// The same scene for both worlds: every body follows its own path, set by transform each step.
struct Mover {
    float cx, cy, ax, ay, wx, wy, phase;
    bool tile;
    float size;
    std::uint16_t category, mask;
    float x(int step) const { return cx + ax * std::sin(wx * static_cast<float>(step) * kDt + phase); }
    float y(int step) const { return cy + ay * std::cos(wy * static_cast<float>(step) * kDt + phase); }
};

std::vector<Mover> makeScene() {
    eng::Random rnd(7);
    auto r = [&](double lo, double hi) { return static_cast<float>(lo + (hi - lo) * rnd.next01()); };
    std::vector<Mover> out;
    for (int i = 0; i < kBodies; ++i) {
        Mover m{};
        m.tile = i < kTiles;
        m.cx = r(0, kField);
        m.cy = r(0, kField);
        m.ax = m.tile ? r(0, 20) : r(20, 120);
        m.ay = m.tile ? r(0, 20) : r(20, 120);
        m.wx = r(0.5, 2.5);
        m.wy = r(0.5, 2.5);
        m.phase = r(0, 6.28);
        m.size = m.tile ? r(30, 60) : r(5, 12);
        // Three kinds: tiles notice movers, movers of kind A notice tiles and kind B, kind B notices A.
        const int kind = m.tile ? 0 : 1 + i % 2;
        m.category = static_cast<std::uint16_t>(1u << kind);
        m.mask = kind == 0 ? 0x6 : kind == 1 ? 0x5 : 0x2;
        out.push_back(m);
    }
    return out;
}

void BM_PhysicsSpaceStep(benchmark::State& state) {
    const auto scene = makeScene();
    eng::Space space;
    std::vector<eng::Body*> bodies;
    std::int64_t begins = 0;
    std::int64_t ends = 0;
    for (const Mover& m : scene) {
        eng::Body& b = space.createBody({{m.x(0), m.y(0)}, 0, true, {m.category, m.mask}, nullptr});
        if (m.tile)
            b.addBox(m.size, m.size);
        else
            b.addCircle(m.size);
        b.onBegin.add([&begins](eng::Body&) { ++begins; });
        b.onEnd.add([&ends](eng::Body&) { ++ends; });
        bodies.push_back(&b);
    }
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (std::size_t i = 0; i < scene.size(); ++i)
            bodies[i]->setPosition(scene[i].x(step), scene[i].y(step));
        space.step(kDt);
    }
    // Each body pair begin reaches both bodies.
    state.counters["overlaps_per_sim_second"] =
        static_cast<double>(begins) / 2 / (static_cast<double>(state.iterations()) / kStepsPerSecond);
    benchmark::DoNotOptimize(ends);
}
BENCHMARK(BM_PhysicsSpaceStep);

class RawCounter final : public b2ContactListener {
  public:
    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++ends; }
    std::int64_t begins = 0;
    std::int64_t ends = 0;
};

void BM_PhysicsRawBox2dStep(benchmark::State& state) {
    const auto scene = makeScene();
    b2World world(b2Vec2(0, 0));
    world.SetAllowSleeping(false);
    world.SetContinuousPhysics(false);
    RawCounter counter;
    world.SetContactListener(&counter);
    std::vector<b2Body*> bodies;
    for (const Mover& m : scene) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.allowSleep = false;
        bd.gravityScale = 0;
        bd.position.Set(m.x(0), m.y(0));
        b2Body* b = world.CreateBody(&bd);
        b2CircleShape circle;
        b2PolygonShape box;
        circle.m_radius = m.size;
        box.SetAsBox(m.size / 2, m.size / 2);
        b2FixtureDef fd;
        fd.shape = m.tile ? static_cast<const b2Shape*>(&box) : &circle;
        fd.isSensor = true;
        fd.filter.categoryBits = m.category;
        fd.filter.maskBits = m.mask;
        b->CreateFixture(&fd);
        bodies.push_back(b);
    }
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (std::size_t i = 0; i < scene.size(); ++i)
            bodies[i]->SetTransform(b2Vec2(scene[i].x(step), scene[i].y(step)), 0);
        world.Step(kDt, eng::Space::kVelocityIterations, eng::Space::kPositionIterations);
    }
    state.counters["overlaps_per_sim_second"] =
        static_cast<double>(counter.begins) / (static_cast<double>(state.iterations()) / kStepsPerSecond);
}
BENCHMARK(BM_PhysicsRawBox2dStep);

BENCH_FIGURE("physics_step_us", "us", [](const bench::Runs& r) {
    auto it = r.find("BM_PhysicsSpaceStep");
    return it == r.end() ? 0.0 : it->second.secondsPerIteration * 1e6;
});

BENCH_FIGURE("physics_vs_raw_box2d_ratio", "x", [](const bench::Runs& r) {
    auto ours = r.find("BM_PhysicsSpaceStep");
    auto raw = r.find("BM_PhysicsRawBox2dStep");
    if (ours == r.end() || raw == r.end() || raw->second.secondsPerIteration <= 0) return 0.0;
    return ours->second.secondsPerIteration / raw->second.secondsPerIteration;
});

}  // namespace
