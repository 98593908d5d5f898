#pragma once

#include <functional>
#include <map>
#include <string>

namespace bench {

/// What a benchmark run measured: seconds per iteration and its counters (already turned into rates).
struct Run {
    double secondsPerIteration = 0;
    std::map<std::string, double> counters;
};
using Runs = std::map<std::string, Run>;  // by benchmark name

/// A figure computed from the runs after all benchmarks ran; printed as `figure NAME VALUE UNIT`.
void addFigure(std::string name, std::string unit, std::function<double(const Runs&)> compute);

struct FigureRegistrar {
    FigureRegistrar(std::string name, std::string unit, std::function<double(const Runs&)> compute) {
        addFigure(std::move(name), std::move(unit), std::move(compute));
    }
};

}  // namespace bench

#define FINGER_BENCH_CONCAT2(a, b) a##b
#define FINGER_BENCH_CONCAT(a, b) FINGER_BENCH_CONCAT2(a, b)
/// BENCH_FIGURE("name", "unit", [](const bench::Runs& r) { return ...; });
#define BENCH_FIGURE(name, unit, fn) \
    static ::bench::FigureRegistrar FINGER_BENCH_CONCAT(figure_, __LINE__)(name, unit, fn)
