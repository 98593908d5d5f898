#pragma once

#include <vector>

#include "app/Host.hpp"
#include "app/RunOptions.hpp"
#include "app/ScriptEvent.hpp"

namespace app {

/// Real time for the window loop; tests hand in a fake.
class FrameClock {
  public:
    virtual ~FrameClock() = default;
    /// Seconds since some fixed point.
    virtual double now() = 0;
    /// Blocks for about that many seconds.
    virtual void sleepFor(double seconds) = 0;
};

/// The process's steady clock.
FrameClock& steadyClock();

/// Upper bound on frames of a headless run without --frames whose game never quits.
inline constexpr long kUntilQuitFrames = 1L << 22;
/// The window loop's longest frame step (a stall is not replayed as one huge step).
inline constexpr double kWindowMaxDt = 0.1;
/// The window loop runs no faster than the display refreshes, at 60 Hz where the rate is unknown.
inline constexpr double kDefaultRefreshRate = 60;
inline constexpr double kWindowMinPeriod = 1.0 / kDefaultRefreshRate;
/// A frame that starts less than this before its time goes ahead: with vsync, presenting already waited for
/// the display, and a sleep on top would miss the next refresh.
inline constexpr double kWindowPacingSlack = 0.002;

/// The window loop's shortest frame period for a display of that many frames a second (0: unknown).
double windowFramePeriod(double refreshRate);

/// The headless run: seeds the random source (default 1), makes a fresh save folder when none is given,
/// starts the host, applies the script's gap-0 events, then for n = 1..N runs frame n, writes the
/// --shot/--dump files of frame n and applies the events of the gap after frame n. It stops after N frames or
/// once the host quits, and writes --screenshot and --state. Debug lines are stamped with the frame running
/// or just completed (0 for start-up); an exception from the host becomes such a line. Returns 0, or 1 when
/// an output file could not be written.
int runHeadless(const RunOptions& options, Host& host, const std::vector<ScriptEvent>& events);

/// As above with the events of --input; an unreadable or bad script returns 2 before start-up.
int runHeadless(const RunOptions& options, Host& host);

/// The window loop: frames with the real elapsed time (capped at kWindowMaxDt) until the host quits or
/// --frames frames ran, with the same --shot/--dump/--screenshot/--state outputs; frames are at least
/// windowFramePeriod(host.displayRefreshRate()) apart. Seeds the random source from --seed, else from the
/// clock. Returns as runHeadless.
int runWindow(const RunOptions& options, Host& host, FrameClock& clock = steadyClock());

}  // namespace app
