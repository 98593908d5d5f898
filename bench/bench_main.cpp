/*
 * Runs the registered benchmarks, then prints figures derived from their results. Figures register
 * themselves during static initialisation, Collector stores the results by benchmark name while
 * the console table is printed, and main evaluates the figures once all runs are in.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/Figures.hpp"

namespace bench {
namespace {

struct Figure {
    std::string name, unit;
    std::function<double(const Runs&)> compute;
};

// A function-local static is built on first use, so registration from other source files works
// whatever their initialisation order.
std::vector<Figure>& figures() {
    static std::vector<Figure> list;
    return list;
}

class Collector : public benchmark::ConsoleReporter {
  public:
    using Run_ = benchmark::BenchmarkReporter::Run;
    void ReportRuns(const std::vector<Run_>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const auto& r : reports) {
            // Avoids dividing by zero below.
            if (r.iterations == 0) continue;
            bench::Run run;
            // The reported time is the total over all iterations: 0.5 s over 1000 gives 0.0005 s.
            run.secondsPerIteration = r.real_accumulated_time / static_cast<double>(r.iterations);
            for (const auto& [name, c] : r.counters) run.counters[name] = c.value;
            // A later report under the same name replaces the earlier one.
            runs[r.benchmark_name()] = run;
        }
    }
    Runs runs;
};

}  // namespace

void addFigure(std::string name, std::string unit, std::function<double(const Runs&)> compute) {
    figures().push_back({std::move(name), std::move(unit), std::move(compute)});
}

}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    for (const auto& f : bench::figures()) {
        double value = f.compute(collector.runs);
        std::printf("figure %s %.6g %s\n", f.name.c_str(), value, f.unit.c_str());
    }
    return 0;
}
