#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/anim/Animatable.hpp"

namespace eng {

class Clock;

/// Base of what a clock schedules and drops by itself once done: tweens and delayed calls. It knows the clock
/// it is on, so it can leave it before its completion callback (which may then put it back) in constant time.
class ClockMember : public Animatable {
  public:
    ClockMember(const ClockMember&) = delete;
    ClockMember& operator=(const ClockMember&) = delete;
    ~ClockMember() override;

    /// Binds to a guard: once the guard is gone this does nothing more and its clock drops it.
    void bindTo(std::weak_ptr<const void> guard);
    /// Whether a guard is bound.
    bool isBound() const { return bound_; }
    /// Stops for good without completing (no more callbacks) and leaves its clock.
    void cancel();
    /// Whether it ran out, was cancelled or lost its guard; a clock drops a finished member.
    bool isFinished() const { return finished_; }
    /// Identity of what it animates (for Clock::removeTweens), or null.
    const void* targetKey() const { return targetKey_; }
    /// Whether it is on a clock.
    bool isScheduled() const { return memberships_ > 0; }

  protected:
    explicit ClockMember(const void* targetKey = nullptr) : targetKey_(targetKey) {}

    /// True when bound to a guard that is gone; it is then finished and off its clock.
    bool lostGuard() { return bound_ && guard_.expired() && dropForLostGuard(); }
    /// Marks it finished and takes it off its clock, without disturbing the advance in progress.
    void finish();
    /// Makes a finished member usable again (reset, restart).
    void revive() { finished_ = false; }
    /// Changes whenever something outside the running advance (a reset, a removal, a cancel) changes the
    /// member, so the advance stops after the callback that did it.
    std::uint64_t epoch() const { return epoch_; }
    void bumpEpoch() { ++epoch_; }

  private:
    friend class Clock;

    bool dropForLostGuard();

    Clock* clock_ = nullptr;  // the clock whose entry slot_ holds it; cleared by that clock
    std::size_t slot_ = 0;
    int memberships_ = 0;  // live entries on any clock, so a fresh member is known to be on none
    const void* targetKey_ = nullptr;
    std::weak_ptr<const void> guard_;
    std::uint64_t epoch_ = 0;
    bool bound_ = false;
    bool finished_ = false;
};

}  // namespace eng
