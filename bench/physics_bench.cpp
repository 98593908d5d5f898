#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/Figures.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/Space.hpp"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr double kStepsPerSecond = 60;
constexpr int kSpawned = 1000;
constexpr int kSpawnTargets = 50;

// Every body follows its own path, set by transform each step, like the game's objects.
struct Mover {
    float cx, cy, ax, ay, wx, wy, phase;
    bool tile;
    float size;
    std::uint16_t category, mask;
    // A body that stands still costs no sine: the paths stay out of the figures.
    float x(int step) const {
        return ax == 0 ? cx : cx + ax * std::sin(wx * static_cast<float>(step) * kDt + phase);
    }
    float y(int step) const {
        return ay == 0 ? cy : cy + ay * std::cos(wy * static_cast<float>(step) * kDt + phase);
    }
};

// The scenes, the same for both worlds.
enum class Scene {
    Busy,  // 500 bodies all moving fast over each other (the old benchmark's scene)
    Game,  // bodies as a crowded level has them: one in ten moving at the game's speeds, all synced each step
    Still  // the same bodies, none moving
};

std::vector<Mover> makeScene(Scene scene, int count) {
    eng::Random rnd(7);
    auto r = [&](double lo, double hi) { return static_cast<float>(lo + (hi - lo) * rnd.next01()); };
    const bool busy = scene == Scene::Busy;
    // Busy: 60 big tiles in a 195 px field. Otherwise a field that grows with the count, one body in eight a
    // tile, so a body overlaps about one other.
    const float field = busy ? 195 : 14 * std::sqrt(static_cast<float>(count));
    std::vector<Mover> out;
    for (int i = 0; i < count; ++i) {
        Mover m{};
        m.tile = busy ? i < 60 : i % 8 == 0;
        m.cx = r(0, field);
        m.cy = r(0, field);
        const bool moving = busy || (scene == Scene::Game && i % 10 == 0);
        const double amplitude = !moving ? 0 : busy ? (m.tile ? 20 : 120) : 30;
        m.ax = r(busy && !m.tile ? 20 : 0, amplitude);
        m.ay = r(busy && !m.tile ? 20 : 0, amplitude);
        m.wx = r(0.5, 2.5);
        m.wy = r(0.5, 2.5);
        m.phase = r(0, 6.28);
        m.size = busy ? (m.tile ? r(30, 60) : r(5, 12)) : (m.tile ? r(14, 28) : r(2, 6));
        // Three kinds: tiles notice movers, movers of kind A notice tiles and kind B, kind B notices A.
        const int kind = m.tile ? 0 : 1 + i % 2;
        m.category = static_cast<std::uint16_t>(1u << kind);
        m.mask = kind == 0 ? 0x6 : kind == 1 ? 0x5 : 0x2;
        out.push_back(m);
    }
    return out;
}

Scene sceneOf(const benchmark::State& state) {
    return static_cast<Scene>(state.range(0));
}

struct OurWorld {
    eng::Space space;
    std::vector<eng::Body*> bodies;
    std::int64_t begins = 0;
    std::int64_t ends = 0;

    eng::Body& add(const Mover& m, float x, float y) {
        eng::Body& b = space.createBody({{x, y}, 0, true, {m.category, m.mask}, nullptr});
        if (m.tile)
            b.addBox(m.size, m.size);
        else
            b.addCircle(m.size);
        b.onBegin.add([this](eng::Body&) { ++begins; });
        b.onEnd.add([this](eng::Body&) { ++ends; });
        bodies.push_back(&b);
        return b;
    }
};

// Each body pair begin reaches both bodies.
void overlapCounter(benchmark::State& state, double pairBegins) {
    state.counters["overlaps_per_sim_second"] =
        pairBegins / (static_cast<double>(state.iterations()) / kStepsPerSecond);
}

void BM_PhysicsSpaceStep(benchmark::State& state) {
    const auto scene = makeScene(sceneOf(state), static_cast<int>(state.range(1)));
    OurWorld world;
    for (const Mover& m : scene) world.add(m, m.x(0), m.y(0));
    world.space.step(kDt);
    world.begins = world.ends = 0;
    int step = 0;
    for (auto _ : state) {
        ++step;
        // As the game does: every object syncs its body, moved or not.
        for (std::size_t i = 0; i < scene.size(); ++i)
            world.bodies[i]->setPosition(scene[i].x(step), scene[i].y(step));
        world.space.step(kDt);
    }
    overlapCounter(state, static_cast<double>(world.begins) / 2);
    benchmark::DoNotOptimize(world.ends);
}

class RawCounter final : public b2ContactListener {
  public:
    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++ends; }
    std::int64_t begins = 0;
    std::int64_t ends = 0;
};

// The cheapest correct way moves only the bodies that moved and steps no time: Box2D finds new pairs and
// updates its contacts before its solver, which has nothing to do for bodies that never move by velocity.
void BM_PhysicsRawStep(benchmark::State& state) {
    const auto scene = makeScene(sceneOf(state), static_cast<int>(state.range(1)));
    const bool solver = state.range(2) == 1;
    b2World world(b2Vec2(0, 0));
    world.SetAllowSleeping(false);
    world.SetContinuousPhysics(false);
    RawCounter counter;
    world.SetContactListener(&counter);
    std::vector<b2Body*> bodies;
    for (const Mover& m : scene) {
        // Box2D makes contacts only where one body is dynamic: every body is.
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
    const float dt = solver ? kDt : 0.0f;
    world.Step(dt, eng::Space::kVelocityIterations, eng::Space::kPositionIterations);
    counter.begins = counter.ends = 0;
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (std::size_t i = 0; i < scene.size(); ++i) {
            const b2Vec2 p(scene[i].x(step), scene[i].y(step));
            if (solver || p != bodies[i]->GetPosition()) bodies[i]->SetTransform(p, 0);
        }
        world.Step(dt, eng::Space::kVelocityIterations, eng::Space::kPositionIterations);
    }
    overlapCounter(state, static_cast<double>(counter.begins));
}

// Scene, bodies, and for the raw world 1 for the full solver step (the old configuration).
BENCHMARK(BM_PhysicsSpaceStep)->Args({0, 500})->Args({1, 3000})->Args({2, 3000});
BENCHMARK(BM_PhysicsRawStep)
    ->Args({0, 500, 0})
    ->Args({1, 3000, 0})
    ->Args({2, 3000, 0})
    ->Args({0, 500, 1})
    ->Args({1, 3000, 1});

// A burst of shots appearing on one spot: they overlap each other but notice only the targets there.
void BM_PhysicsMassSpawn(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    eng::Random rnd(3);
    auto r = [&](double lo, double hi) { return static_cast<float>(lo + (hi - lo) * rnd.next01()); };
    std::int64_t begins = 0;
    for (auto _ : state) {
        eng::Space space;
        for (int i = 0; i < kSpawnTargets; ++i) {
            eng::Body& t = space.createBody({{r(40, 120), r(60, 180)}, 0, true, {0x1, 0x2}, nullptr});
            t.addCircle(10);
            t.onBegin.add([&begins](eng::Body&) { ++begins; });
        }
        space.step(kDt);
        const auto start = Clock::now();
        for (int i = 0; i < kSpawned; ++i) {
            eng::Body& b = space.createBody({{r(60, 100), r(100, 140)}, 0, true, {0x2, 0x1}, nullptr});
            b.addCircle(r(3, 8));
            b.onBegin.add([&begins](eng::Body&) { ++begins; });
        }
        space.step(kDt);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["begins"] = static_cast<double>(begins) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsMassSpawn)->UseManualTime()->Unit(benchmark::kMillisecond);

double perStep(const bench::Runs& r, const std::string& name, double scale) {
    const auto it = r.find(name);
    return it == r.end() ? 0.0 : it->second.secondsPerIteration * scale;
}

double ratio(const bench::Runs& r, const std::string& ours, const std::string& raw) {
    const double a = perStep(r, ours, 1), b = perStep(r, raw, 1);
    return b <= 0 ? 0.0 : a / b;
}

BENCH_FIGURE("physics_step_us", "us",
             [](const bench::Runs& r) { return perStep(r, "BM_PhysicsSpaceStep/0/500", 1e6); });
BENCH_FIGURE("physics_busy_vs_raw_box2d_ratio", "x", [](const bench::Runs& r) {
    return ratio(r, "BM_PhysicsSpaceStep/0/500", "BM_PhysicsRawStep/0/500/0");
});
BENCH_FIGURE("physics_step_3000_ms", "ms",
             [](const bench::Runs& r) { return perStep(r, "BM_PhysicsSpaceStep/1/3000", 1e3); });
BENCH_FIGURE("physics_vs_raw_box2d_ratio", "x", [](const bench::Runs& r) {
    return ratio(r, "BM_PhysicsSpaceStep/1/3000", "BM_PhysicsRawStep/1/3000/0");
});
BENCH_FIGURE("physics_raw_solver_vs_cheapest_ratio", "x", [](const bench::Runs& r) {
    return ratio(r, "BM_PhysicsRawStep/1/3000/1", "BM_PhysicsRawStep/1/3000/0");
});
BENCH_FIGURE("physics_still_step_3000_ms", "ms",
             [](const bench::Runs& r) { return perStep(r, "BM_PhysicsSpaceStep/2/3000", 1e3); });
BENCH_FIGURE("physics_still_vs_raw_box2d_ratio", "x", [](const bench::Runs& r) {
    return ratio(r, "BM_PhysicsSpaceStep/2/3000", "BM_PhysicsRawStep/2/3000/0");
});
BENCH_FIGURE("physics_spawn_1000_ms", "ms",
             [](const bench::Runs& r) { return perStep(r, "BM_PhysicsMassSpawn/manual_time", 1e3); });

}  // namespace
