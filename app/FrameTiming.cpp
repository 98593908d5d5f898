#include "app/FrameTiming.hpp"

#include <cmath>

namespace app {
namespace {

constexpr double kRelativeSlack = 1e-9;

}  // namespace

long gapOf(double time, double dt) {
    if (!(time > 0)) return 0;
    const double q = std::floor(time / dt);
    if (!(q < static_cast<double>(kNever))) return kNever;
    auto k = static_cast<long>(q);
    // The quotient may be off by one either way; settle it on the products themselves.
    while (k > 0 && static_cast<double>(k) * dt > time) --k;
    while (static_cast<double>(k + 1) * dt <= time) ++k;
    const double next = static_cast<double>(k + 1) * dt;
    if (next - time <= kRelativeSlack * next) ++k;
    return k;
}

double timeAfter(long frame, double dt) {
    return static_cast<double>(frame) * dt;
}

}  // namespace app
