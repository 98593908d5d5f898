// Whole headless frames of the game: the busiest effect scene, heap allocations of a steady frame, and memory
// over a long run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.hpp"
#include "app/RunOptions.hpp"
#include "app/ScriptEvent.hpp"
#include "bench/Figures.hpp"
#include "engine/core/Random.hpp"
#include "game/FingerAssets.hpp"
#include "game/vfxs/PoolVFX.hpp"
#include "tests/support/CountingNew.hpp"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr double kDt = 0.015625;
// The catalogue's boss-death show (its light beams, then its explosions), in frames at 64 a second.
constexpr long kShowFirst = 280;
constexpr long kShowLast = 860;
// Steady frames: the main menu standing still, and an empty level with the finger sliding about.
constexpr long kSettle = 240;
constexpr long kSteadyFrames = 200;
constexpr long kLongRunFrames = 200000;
constexpr long kLongRunWarmUp = 2000;

/// A headless game host as the runner starts one, in a save folder of its own.
class HeadlessGame {
  public:
    explicit HeadlessGame(std::vector<std::string> args) {
        dir_ = fs::temp_directory_path() / ("finger-bench-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        args.insert(args.begin(), "--headless");
        args.push_back("--save-dir");
        args.push_back(dir_.string());
        app::RunOptions options = app::parseOptions(args);
        options.manufacturer = "headless";
        eng::seedRandom(1);
        game::PoolVFX::registerPooledClasses();
        host_ = std::make_unique<app::GameHost>();
        host_->start(options);
    }
    ~HeadlessGame() {
        host_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void frame() { host_->frame(kDt); }
    long framesRun() const { return host_->framesRun(); }
    void touch(app::ScriptEvent::Verb verb, double x, double y) {
        app::ScriptEvent e;
        e.verb = verb;
        e.x = x;
        e.y = y;
        e.time = static_cast<double>(framesRun()) * kDt;
        host_->applyEvent(e);
    }

  private:
    fs::path dir_;
    std::unique_ptr<app::GameHost> host_;
};

void BM_VfxCatalogueShowFrame(benchmark::State& state) {
    double worst = 0;
    for (auto _ : state) {
        HeadlessGame game({"--level", "VfxCatalogue"});
        while (game.framesRun() < kShowFirst - 1) game.frame();
        double total = 0;
        while (game.framesRun() < kShowLast) {
            const auto start = Clock::now();
            game.frame();
            const double s = std::chrono::duration<double>(Clock::now() - start).count();
            total += s;
            worst = std::max(worst, s);
        }
        state.SetIterationTime(total / static_cast<double>(kShowLast - kShowFirst + 1));
    }
    state.counters["worst_frame_ms"] = worst * 1e3;
}
BENCHMARK(BM_VfxCatalogueShowFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

double countAllocations(HeadlessGame& game, long frames, const std::function<void(long)>& input) {
    allocations = 0;
    for (long i = 0; i < frames; ++i) {
        if (input) input(i);
        counting = true;
        game.frame();
        counting = false;
    }
    return static_cast<double>(allocations) / static_cast<double>(frames);
}

// The finger circles the middle of the field: the move sound changes its volume every frame.
void slide(HeadlessGame& game, long i) {
    const double a = static_cast<double>(i) * 0.05;
    game.touch(app::ScriptEvent::Verb::Move, 80 + 40 * std::cos(a), 140 + 40 * std::sin(a));
}

void BM_SteadyFrameAllocations(benchmark::State& state) {
    const bool play = state.range(0) == 1;
    double perFrame = 0;
    for (auto _ : state) {
        HeadlessGame game(play ? std::vector<std::string>{"--level", "1", "--level-class", "Empty"}
                               : std::vector<std::string>{});
        while (game.framesRun() < kSettle) game.frame();
        if (play) game.touch(app::ScriptEvent::Verb::Down, 80, 140);
        std::function<void(long)> input;
        if (play) input = [&game](long i) { slide(game, i); };
        countAllocations(game, kSteadyFrames / 4, input);  // the first moves may set things up
        perFrame = countAllocations(game, kSteadyFrames, input);
    }
    state.counters["allocs_per_frame"] = perFrame;
}
BENCHMARK(BM_SteadyFrameAllocations)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_LongRunResidentGrowth(benchmark::State& state) {
    double growth = 0;
    for (auto _ : state) {
        HeadlessGame game({"--level", "1", "--level-class", "Empty"});
        while (game.framesRun() < kSettle) game.frame();
        game.touch(app::ScriptEvent::Verb::Down, 80, 140);
        for (long i = 0; i < kLongRunWarmUp; ++i) slide(game, i), game.frame();
        const double before = residentMiB();
        for (long i = kLongRunWarmUp; i < kLongRunFrames; ++i) slide(game, i), game.frame();
        growth = residentMiB() - before;
    }
    state.counters["rss_growth_mib"] = growth;
}
BENCHMARK(BM_LongRunResidentGrowth)->Iterations(1)->Unit(benchmark::kSecond);

double counter(const bench::Runs& r, const std::string& run, const std::string& name) {
    const auto it = r.find(run);
    if (it == r.end()) return 0.0;
    const auto c = it->second.counters.find(name);
    return c == it->second.counters.end() ? 0.0 : c->second;
}

BENCH_FIGURE("vfx_catalogue_show_frame_ms", "ms", [](const bench::Runs& r) {
    const auto it = r.find("BM_VfxCatalogueShowFrame/iterations:3/manual_time");
    return it == r.end() ? 0.0 : it->second.secondsPerIteration * 1e3;
});
BENCH_FIGURE("vfx_catalogue_worst_frame_ms", "ms", [](const bench::Runs& r) {
    return counter(r, "BM_VfxCatalogueShowFrame/iterations:3/manual_time", "worst_frame_ms");
});
BENCH_FIGURE("heap_allocs_per_steady_frame_menu", "allocs", [](const bench::Runs& r) {
    return counter(r, "BM_SteadyFrameAllocations/0/iterations:1", "allocs_per_frame");
});
BENCH_FIGURE("heap_allocs_per_steady_frame_play", "allocs", [](const bench::Runs& r) {
    return counter(r, "BM_SteadyFrameAllocations/1/iterations:1", "allocs_per_frame");
});
BENCH_FIGURE("rss_growth_200k_frames_mib", "MiB", [](const bench::Runs& r) {
    return counter(r, "BM_LongRunResidentGrowth/iterations:1", "rss_growth_mib");
});

}  // namespace
