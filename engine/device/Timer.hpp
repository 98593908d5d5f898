#pragma once

#include "engine/core/Signal.hpp"

namespace eng {

/// A real-time timer: fires every `delay` seconds, `repeatCount` times (0 = without end), from `advance(dt)`.
/// It ignores the game clock and pause; the main loop advances it through `Timers`.
class Timer final {
  public:
    Timer(double delaySeconds, int repeatCount);

    /// Called on each firing; handlers detach through the signal's ids.
    Signal<> tick;
    /// Called once after the last firing of a timer with a repeat count.
    Signal<> complete;

    void start();
    /// Pauses the timer; elapsed time and count are kept.
    void stop();
    /// Stops the timer and clears elapsed time and count.
    void reset();
    void setDelay(double seconds);
    void setRepeatCount(int count);

    bool running() const { return running_; }
    double delay() const { return delay_; }
    int repeatCount() const { return repeatCount_; }
    /// Firings since the last reset.
    int currentCount() const { return count_; }

    /// Advances by dt seconds of real time and fires as often as that time covers.
    void advance(double dt);

  private:
    double delay_;
    int repeatCount_;
    int count_ = 0;
    double elapsed_ = 0;
    bool running_ = false;
};

}  // namespace eng
