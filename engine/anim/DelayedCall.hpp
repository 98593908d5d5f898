#pragma once

#include <cstdint>
#include <functional>

#include "engine/anim/ClockMember.hpp"

namespace eng {

/// Calls a function after a delay, once or repeatedly, on a Clock or advanced by its owner. A delay of 0 or
/// less calls at the first advance by a positive time; a repeating call of no delay calls once per advance.
/// Its callback may reset, cancel or re-add it (an owner advancing it must not destroy it from there).
class DelayedCall final : public ClockMember {
  public:
    using Callback = std::function<void()>;

    /// Calls callback every delay seconds, repeatCount times (0 = forever); negative counts throw
    /// std::invalid_argument.
    DelayedCall(double delay, Callback callback, int repeatCount = 1);

    /// Advances by dt seconds, calling as often as falls due.
    void advanceTime(double dt) override;
    /// Starts the wait over with a new delay; a finished call becomes usable again (re-add it to a clock).
    void reset(double delay);

    /// Seconds between calls.
    double delay() const { return delay_; }
    /// Time waited towards the next call.
    double currentTime() const { return time_; }
    /// Calls in all (0 = forever).
    int repeatCount() const { return repeatCount_; }
    /// Calls made so far.
    int callCount() const { return calls_; }
    /// Whether the last call was made.
    bool isComplete() const { return complete_; }

  private:
    Callback callback_;
    double delay_ = 0;
    double time_ = 0;
    int repeatCount_ = 1;
    int calls_ = 0;
    bool complete_ = false;
};

}  // namespace eng
