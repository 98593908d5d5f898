#pragma once

namespace app {

/// The frame after which an event at `time` is applied: floor(time / dt), where time lands on frame k exactly
/// when k * dt <= time in doubles, and a time within a relative 1e-9 of (k + 1) * dt counts as k + 1, so 0.3
/// with dt 0.1 is frame 3 although 0.3 / 0.1 < 3. Times past the largest frame give `kNever`.
long gapOf(double time, double dt);

/// The game time after frame n: n * dt.
double timeAfter(long frame, double dt);

/// The frame number of events that can never be reached.
inline constexpr long kNever = 1L << 53;

}  // namespace app
