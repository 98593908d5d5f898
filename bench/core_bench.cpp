/*
 * Times one signal dispatch to 16 small listeners and reports it in microseconds, or 0 if the
 * benchmark did not run.
 */
#include <benchmark/benchmark.h>

#include "bench/Figures.hpp"
#include "engine/core/Signal.hpp"

namespace {

void BM_SignalDispatch(benchmark::State& state) {
    eng::Signal<double> signal;
    double sum = 0;
    for (int i = 0; i < 16; ++i) signal.add([&sum](double v) { sum += v; });
    for (auto _ : state) signal.dispatch(1.0);
    // Keeps the sum observable, so the compiler cannot drop the listeners' work.
    benchmark::DoNotOptimize(sum);
    // kIsRate makes the library divide the count by elapsed time.
    state.counters["dispatches"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SignalDispatch);

BENCH_FIGURE("signal_dispatch_16_listeners", "us", [](const bench::Runs& r) {
    auto it = r.find("BM_SignalDispatch");
    return it == r.end() ? 0.0 : it->second.secondsPerIteration * 1e6;
});

}  // namespace
