#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <optional>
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

// The scene in our space, stepped as the game does: every object syncs its body, moved or not.
class OurScene {
  public:
    OurScene(Scene scene, int count) : movers_(makeScene(scene, count)) {
        for (const Mover& m : movers_) world_.add(m, m.x(0), m.y(0));
        world_.space.step(kDt);
        world_.begins = world_.ends = 0;
    }
    void step() {
        ++step_;
        for (std::size_t i = 0; i < movers_.size(); ++i)
            world_.bodies[i]->setPosition(movers_[i].x(step_), movers_[i].y(step_));
        world_.space.step(kDt);
    }
    double pairBegins() const { return static_cast<double>(world_.begins) / 2; }

  private:
    std::vector<Mover> movers_;
    OurWorld world_;
    int step_ = 0;
};

class RawCounter final : public b2ContactListener {
  public:
    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++ends; }
    std::int64_t begins = 0;
    std::int64_t ends = 0;
};

// The cheapest correct way moves only the bodies that moved and steps no time: Box2D finds new pairs and
// updates its contacts before its solver, which has nothing to do for bodies that never move by velocity.
// With `solver` every body is moved and time steps (the old configuration).
class RawScene {
  public:
    RawScene(Scene scene, int count, bool solver)
        : movers_(makeScene(scene, count)), solver_(solver), world_(b2Vec2(0, 0)) {
        world_.SetAllowSleeping(false);
        world_.SetContinuousPhysics(false);
        world_.SetContactListener(&counter_);
        for (const Mover& m : movers_) {
            // Box2D makes contacts only where one body is dynamic: every body is.
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.allowSleep = false;
            bd.gravityScale = 0;
            bd.position.Set(m.x(0), m.y(0));
            b2Body* b = world_.CreateBody(&bd);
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
            bodies_.push_back(b);
        }
        world_.Step(dt(), eng::Space::kVelocityIterations, eng::Space::kPositionIterations);
        counter_.begins = counter_.ends = 0;
    }
    RawScene(const RawScene&) = delete;
    RawScene& operator=(const RawScene&) = delete;
    void step() {
        ++step_;
        for (std::size_t i = 0; i < movers_.size(); ++i) {
            const b2Vec2 p(movers_[i].x(step_), movers_[i].y(step_));
            if (solver_ || p != bodies_[i]->GetPosition()) bodies_[i]->SetTransform(p, 0);
        }
        world_.Step(dt(), eng::Space::kVelocityIterations, eng::Space::kPositionIterations);
    }
    double pairBegins() const { return static_cast<double>(counter_.begins); }

  private:
    float dt() const { return solver_ ? kDt : 0.0f; }
    std::vector<Mover> movers_;
    bool solver_;
    b2World world_;
    RawCounter counter_;
    std::vector<b2Body*> bodies_;
    int step_ = 0;
};

void BM_PhysicsSpaceStep(benchmark::State& state) {
    OurScene scene(sceneOf(state), static_cast<int>(state.range(1)));
    for (auto _ : state) scene.step();
    overlapCounter(state, scene.pairBegins());
}

void BM_PhysicsRawStep(benchmark::State& state) {
    RawScene scene(sceneOf(state), static_cast<int>(state.range(1)), state.range(2) == 1);
    for (auto _ : state) scene.step();
    overlapCounter(state, scene.pairBegins());
}

double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Our step and the raw one taken in turn on this thread's CPU clock, so a busy machine slows both alike:
// the ratio is the figure. The third argument: 1 for the raw world's full solver step.
void BM_PhysicsPair(benchmark::State& state) {
    const int count = static_cast<int>(state.range(1));
    const bool solver = state.range(2) == 1;
    std::optional<OurScene> ours;
    if (!solver) ours.emplace(sceneOf(state), count);
    RawScene raw(sceneOf(state), count, solver);
    // Against the solver the other side is the cheapest raw step.
    std::optional<RawScene> cheapest;
    if (solver) cheapest.emplace(sceneOf(state), count, false);
    double oursSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        if (ours)
            ours->step();
        else
            cheapest->step();
        const double t1 = threadSeconds();
        raw.step();
        oursSeconds += t1 - t0;
        rawSeconds += threadSeconds() - t1;
    }
    state.counters["ratio"] = oursSeconds > 0 && rawSeconds > 0
                                  ? (solver ? rawSeconds / oursSeconds : oursSeconds / rawSeconds)
                                  : 0;
}

// Scene, bodies, and for the raw world 1 for the full solver step (the old configuration).
BENCHMARK(BM_PhysicsSpaceStep)->Args({0, 500})->Args({1, 3000})->Args({2, 3000});
BENCHMARK(BM_PhysicsRawStep)
    ->Args({0, 500, 0})
    ->Args({1, 3000, 0})
    ->Args({2, 3000, 0})
    ->Args({0, 500, 1})
    ->Args({1, 3000, 1});
BENCHMARK(BM_PhysicsPair)->Args({0, 500, 0})->Args({1, 3000, 0})->Args({2, 3000, 0})->Args({1, 3000, 1});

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

// An interleaved pair's ratio.
double ratio(const bench::Runs& r, const std::string& pair) {
    const auto it = r.find(pair);
    if (it == r.end()) return 0.0;
    const auto c = it->second.counters.find("ratio");
    return c == it->second.counters.end() ? 0.0 : c->second;
}

BENCH_FIGURE("physics_step_us", "us",
             [](const bench::Runs& r) { return perStep(r, "BM_PhysicsSpaceStep/0/500", 1e6); });
BENCH_FIGURE("physics_busy_vs_raw_box2d_ratio", "x",
             [](const bench::Runs& r) { return ratio(r, "BM_PhysicsPair/0/500/0"); });
BENCH_FIGURE("physics_step_3000_ms", "ms",
             [](const bench::Runs& r) { return perStep(r, "BM_PhysicsSpaceStep/1/3000", 1e3); });
BENCH_FIGURE("physics_vs_raw_box2d_ratio", "x",
             [](const bench::Runs& r) { return ratio(r, "BM_PhysicsPair/1/3000/0"); });
BENCH_FIGURE("physics_raw_solver_vs_cheapest_ratio", "x",
             [](const bench::Runs& r) { return ratio(r, "BM_PhysicsPair/1/3000/1"); });
BENCH_FIGURE("physics_still_step_3000_ms", "ms",
             [](const bench::Runs& r) { return perStep(r, "BM_PhysicsSpaceStep/2/3000", 1e3); });
BENCH_FIGURE("physics_still_vs_raw_box2d_ratio", "x",
             [](const bench::Runs& r) { return ratio(r, "BM_PhysicsPair/2/3000/0"); });
BENCH_FIGURE("physics_spawn_1000_ms", "ms",
             [](const bench::Runs& r) { return perStep(r, "BM_PhysicsMassSpawn/manual_time", 1e3); });

}  // namespace
