// Whole headless frames of the game: the busiest effect scene, late Survival, how much faster than real time
// a headless run goes, heap allocations of a steady frame, and memory over a long run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.hpp"
#include "app/RunOptions.hpp"
#include "app/ScriptEvent.hpp"
#include "bench/CountingMalloc.hpp"
#include "bench/Figures.hpp"
#include "engine/core/Random.hpp"
#include "engine/framework/Engine.hpp"
#include "game/FingerAssets.hpp"
#include "game/FingerState.hpp"
#include "game/levels/infinity/LevelInfinityRun.hpp"
#include "game/vfxs/PoolVFX.hpp"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr double kDt = 0.015625;
// The catalogue's boss-death show (its light beams, then its explosions), in frames at 64 a second.
constexpr long kShowFirst = 280;
constexpr long kShowLast = 860;
// Steady frames: the main menu standing still, and an empty level with the finger sliding about.
constexpr long kSettle = 240;
// Frames before counting allocations: start-up's notices (3 s on the bar, then their fade) are gone.
constexpr long kQuiet = 640;
constexpr long kSteadyFrames = 200;
constexpr long kLongRunFrames = 200000;
constexpr long kLongRunWarmUp = 2000;
// Late Survival: the difficulty reached by changing runs at every fill, frames to get there at most, frames
// played before measuring, frames measured.
constexpr double kHighDifficulty = 8;
constexpr long kClimbFrames = 40000;
constexpr long kSurvivalWarmUp = 300;
constexpr long kSurvivalFrames = 2000;
// Lives to spare for the runs that play on (each makes a heart on the life bar).
constexpr const char* kLives = "20";
// Frames a headless speed figure plays.
constexpr long kSpeedFrames = 4000;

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
    /// Whether every frame is drawn (as a window does) or only those someone looks at (as the runner does).
    void drawEveryFrame(bool on) { host_->setDrawEveryFrame(on); }
    app::GameHost& host() { return *host_; }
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
        game.drawEveryFrame(true);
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

// Heap allocations a frame (every malloc, the libraries' included), the input given between frames.
double countAllocations(HeadlessGame& game, long frames, const std::function<void(long)>& input) {
    bench::mallocs = 0;
    for (long i = 0; i < frames; ++i) {
        if (input) input(i);
        bench::countingMallocs = true;
        game.frame();
        bench::countingMallocs = false;
    }
    return static_cast<double>(bench::mallocs) / static_cast<double>(frames);
}

// The finger circles the middle of the field: the move sound changes its volume every frame.
void slide(HeadlessGame& game, long i) {
    const double a = static_cast<double>(i) * 0.05;
    game.touch(app::ScriptEvent::Verb::Move, 80 + 40 * std::cos(a), 140 + 40 * std::sin(a));
}

double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

game::LevelInfinityRun* survivalLevel(HeadlessGame& game) {
    auto* state = dynamic_cast<game::FingerState*>(game.host().engine().currentState().get());
    return state ? dynamic_cast<game::LevelInfinityRun*>(state->level().get()) : nullptr;
}

// Survival, the finger sliding about with lives to spare, its runs changed at every fill until the
// difficulty is high; undrawn till then.
std::unique_ptr<HeadlessGame> lateSurvival() {
    auto game = std::make_unique<HeadlessGame>(std::vector<std::string>{"--level", "-1", "--lives", kLives});
    while (game->framesRun() < kSettle) game->frame();
    game->touch(app::ScriptEvent::Verb::Down, 80, 140);
    auto* level = survivalLevel(*game);
    for (long i = 0; level && level->difficulty() < kHighDifficulty && i < kClimbFrames; ++i) {
        level->timeWithoutChangingRuns = 1e6;
        slide(*game, i);
        game->frame();
    }
    for (long i = 0; i < kSurvivalWarmUp; ++i) slide(*game, i), game->frame();
    return game;
}

// Drawn frames of late Survival, on this thread's CPU clock (a busy machine stretches wall time): median,
// 90th percentile and worst.
void BM_SurvivalFrame(benchmark::State& state) {
    std::vector<double> times;
    double difficulty = 0;
    for (auto _ : state) {
        auto game = lateSurvival();
        if (auto* level = survivalLevel(*game)) difficulty = level->difficulty();
        game->drawEveryFrame(true);
        // A window draws every frame, so its pictures' copies are made by then: draw the frame once (drawing
        // changes nothing in the game, so the same frames are measured).
        game->host().picture();
        times.clear();
        for (long i = 0; i < kSurvivalFrames; ++i) {
            slide(*game, i);
            const double t0 = threadSeconds();
            game->frame();
            times.push_back(threadSeconds() - t0);
        }
    }
    std::sort(times.begin(), times.end());
    auto at = [&](double q) {
        return times[static_cast<std::size_t>(q * static_cast<double>(times.size() - 1))];
    };
    state.counters["median_ms"] = at(0.5) * 1e3;
    state.counters["p90_ms"] = at(0.9) * 1e3;
    state.counters["worst_ms"] = times.back() * 1e3;
    state.counters["difficulty"] = difficulty;
}
BENCHMARK(BM_SurvivalFrame)->Iterations(1)->Unit(benchmark::kSecond);

// How many times faster than real time a headless run plays (drawing only what it is asked for), on this
// thread's CPU clock: a plain chapter with the finger sliding, and late Survival.
void BM_HeadlessSpeed(benchmark::State& state) {
    const bool survival = state.range(0) == 1;
    double speed = 0;
    for (auto _ : state) {
        std::unique_ptr<HeadlessGame> game;
        if (survival) {
            game = lateSurvival();
        } else {
            game =
                std::make_unique<HeadlessGame>(std::vector<std::string>{"--level", "1", "--lives", kLives});
            while (game->framesRun() < kSettle) game->frame();
            game->touch(app::ScriptEvent::Verb::Down, 80, 140);
        }
        const double t0 = threadSeconds();
        for (long i = 0; i < kSpeedFrames; ++i) slide(*game, i), game->frame();
        const double seconds = threadSeconds() - t0;
        speed = seconds > 0 ? static_cast<double>(kSpeedFrames) * kDt / seconds : 0;
    }
    state.counters["times_real_time"] = speed;
}
BENCHMARK(BM_HeadlessSpeed)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// Steady frames: the still menu, an empty level with the finger sliding, late Survival with it sliding.
void BM_SteadyFrameAllocations(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    double perFrame = 0;
    for (auto _ : state) {
        std::unique_ptr<HeadlessGame> game;
        if (scene == 2) {
            game = lateSurvival();
        } else {
            game = std::make_unique<HeadlessGame>(
                scene == 1 ? std::vector<std::string>{"--level", "1", "--level-class", "Empty"}
                           : std::vector<std::string>{});
            while (game->framesRun() < kQuiet) game->frame();
            if (scene == 1) game->touch(app::ScriptEvent::Verb::Down, 80, 140);
        }
        // Counted as a window draws: every frame.
        game->drawEveryFrame(true);
        std::function<void(long)> input;
        if (scene != 0) input = [&game](long i) { slide(*game, i); };
        countAllocations(*game, kSteadyFrames / 4, input);  // the first moves may set things up
        perFrame = countAllocations(*game, kSteadyFrames, input);
    }
    state.counters["allocs_per_frame"] = perFrame;
}
BENCHMARK(BM_SteadyFrameAllocations)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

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
BENCH_FIGURE("heap_allocs_per_steady_frame_survival", "allocs", [](const bench::Runs& r) {
    return counter(r, "BM_SteadyFrameAllocations/2/iterations:1", "allocs_per_frame");
});
struct SurvivalFigures {
    SurvivalFigures() {
        for (const char* key : {"median_ms", "p90_ms", "worst_ms", "difficulty"})
            bench::addFigure(std::string("survival_high_difficulty_frame_") + key,
                             std::string(key) == "difficulty" ? "level" : "ms", [key](const bench::Runs& r) {
                                 return counter(r, "BM_SurvivalFrame/iterations:1", key);
                             });
    }
} survivalFigures;
BENCH_FIGURE("headless_plain_level_times_real_time", "x", [](const bench::Runs& r) {
    return counter(r, "BM_HeadlessSpeed/0/iterations:1", "times_real_time");
});
BENCH_FIGURE("headless_survival_times_real_time", "x", [](const bench::Runs& r) {
    return counter(r, "BM_HeadlessSpeed/1/iterations:1", "times_real_time");
});
BENCH_FIGURE("rss_growth_200k_frames_mib", "MiB", [](const bench::Runs& r) {
    return counter(r, "BM_LongRunResidentGrowth/iterations:1", "rss_growth_mib");
});

}  // namespace
