/*
 * Measures two particle costs: advancing a full emitter by one frame, and making a system from an
 * already loaded configuration. Each benchmark does its setup before the timed loop, so only the
 * repeated work counts. The figures then look the finished runs up by name and turn seconds per
 * iteration into microseconds, giving 0 if that run is absent.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/Figures.hpp"
#include "engine/core/Random.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "game/FingerAssets.hpp"
#include "game/Session.hpp"

namespace {

// The hurt burst's worst case: 380 particles alive, dying and reborn every frame.
const char* const kEmitter = R"(<particleEmitterConfig>
  <emitterType value="0"/><maxParticles value="380"/><duration value="-1"/>
  <particleLifeSpan value="0.5"/><particleLifespanVariance value="0.25"/>
  <speed value="60"/><speedVariance value="30"/><angle value="0"/><angleVariance value="180"/>
  <gravity x="0" y="20"/><radialAcceleration value="-80"/><radialAccelVariance value="10"/>
  <tangentialAcceleration value="10"/><tangentialAccelVariance value="5"/>
  <startParticleSize value="9"/><startParticleSizeVariance value="3"/><finishParticleSize value="1"/>
  <rotationStart value="0"/><rotationEnd value="180"/>
  <startColor red="1" green="0" blue="0" alpha="1"/><finishColor red="0.33" green="0.28" blue="0.29" alpha="0"/>
  <blendFuncSource value="770"/><blendFuncDestination value="1"/>
</particleEmitterConfig>)";

void BM_ParticlesUpdate380(benchmark::State& state) {
    eng::seedRandom(1);
    eng::ParticleSystem ps(eng::ParticleConfig::parse(kEmitter), nullptr);
    ps.setEmitterPosition(80, 120);
    // 0.25 s is the shortest life the configuration allows (0.5 - 0.25), so 1520 births a second,
    // about 25 a step, can refill all 380 places within it.
    ps.setEmissionRate(380 / 0.25);  // faster than they die, so the storage stays full
    ps.start();
    // Two simulated seconds outlast the longest life (0.75 s), so timing starts with particles of
    // mixed ages.
    for (int i = 0; i < 120; ++i) ps.advanceTime(1.0 / 60);
    for (auto _ : state) {
        ps.advanceTime(1.0 / 60);
        benchmark::DoNotOptimize(ps.numParticles());
    }
    state.counters["particles"] = static_cast<double>(ps.numParticles());
}
BENCHMARK(BM_ParticlesUpdate380);

// What an effect pays for its particles when it is made: the system from a loaded configuration.
void BM_ParticleSystemMake(benchmark::State& state) {
    game::Session session;
    auto& assets = game::FingerAssets::instance();
    // The root is set before the relative folder is queued, and loading ends before the loop,
    // keeping file reading out of the time.
    assets.manager().setRootFolder(FINGER_BUILD_DIR);
    assets.manager().enqueue("assets/particleSystems");
    assets.manager().loadAll();
    for (auto _ : state) {
        auto ps = assets.getParticleSystem(std::string(game::FingerAssets::IMG_PS_BASIC), "ps_charging");
        benchmark::DoNotOptimize(ps);
    }
}
BENCHMARK(BM_ParticleSystemMake);

BENCH_FIGURE("particle_system_make_us", "us", [](const bench::Runs& r) {
    // The key has no suffix because the benchmark is registered without arguments or a fixed
    // iteration count.
    auto it = r.find("BM_ParticleSystemMake");
    return it == r.end() ? 0.0 : it->second.secondsPerIteration * 1e6;
});

BENCH_FIGURE("particles_update_380_us", "us", [](const bench::Runs& r) {
    auto it = r.find("BM_ParticlesUpdate380");
    return it == r.end() ? 0.0 : it->second.secondsPerIteration * 1e6;
});

}  // namespace
