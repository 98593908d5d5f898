#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/anim/ClockMember.hpp"
#include "engine/anim/Transition.hpp"
#include "engine/core/RecyclingAllocator.hpp"

namespace eng {

/// Animates double properties through setters over a duration with an easing curve. It runs on a Clock or is
/// advanced by its owner. A run starts after its delay; start values given by a getter are read then. A
/// zero-length tween applies its end values at its first advance by a positive time, never at once; an
/// advance by 0 (a paused clock) changes nothing. Callbacks may reset, restart, cancel or remove the tween,
/// also its own onComplete; a clock keeps the tweens it runs alive meanwhile, but an owner advancing its own
/// tween must not destroy it from the tween's callbacks.
class Tween final : public ClockMember {
  public:
    using Setter = std::function<void(double)>;
    using Getter = std::function<double()>;
    using ColorSetter = std::function<void(std::uint32_t)>;
    using ColorGetter = std::function<std::uint32_t()>;
    using Callback = std::function<void()>;

    /// A tween of duration seconds (negative counts as 0); targetKey identifies what it animates, or null.
    explicit Tween(const void* targetKey, double duration, Transition transition = {});

    /// Advances by dt seconds: delay, runs, repeats and callbacks.
    void advanceTime(double dt) override;

    /// Animates a property from its value when the tween starts (read by get) to end.
    Tween& to(Setter set, Getter get, double end);
    /// Animates a property from start to end.
    Tween& fromTo(Setter set, double start, double end);
    /// Animates a 24-bit colour channel by channel (fraction dropped, clamped to 0..255) from its value at
    /// the start.
    Tween& colorTo(ColorSetter set, ColorGetter get, std::uint32_t end);
    /// Animates a 24-bit colour channel by channel from start to end.
    Tween& colorFromTo(ColorSetter set, std::uint32_t start, std::uint32_t end);
    /// Changes the end value of the property added index-th (a colour for a colour property).
    Tween& setEnd(std::size_t index, double end);
    /// Drops every property.
    Tween& clearProperties();
    /// Number of properties.
    std::size_t numProperties() const { return properties_.size(); }

    /// Seconds before the first run (negative counts as 0).
    Tween& setDelay(double delay);
    /// Runs in all: 1 = once, 0 = forever; negative throws std::invalid_argument.
    Tween& setRepeatCount(int count);
    /// Seconds between two runs.
    Tween& setRepeatDelay(double delay);
    /// Whether every second run goes backwards (yoyo).
    Tween& setReverse(bool reverse);
    Tween& setTransition(Transition transition);
    /// Called once when the first run begins, before the start values are read.
    Tween& setOnStart(Callback fn);
    /// Called after every step that applied values.
    Tween& setOnUpdate(Callback fn);
    /// Called after each run but the last.
    Tween& setOnRepeat(Callback fn);
    /// Called after the last run, once the tween is off its clock.
    Tween& setOnComplete(Callback fn);

    /// Starts over with a new duration, keeping properties, settings and callbacks; start values read by
    /// getters are read again. Leaves clock membership alone: re-add a tween that completed.
    Tween& reset(double duration);
    Tween& reset(double duration, Transition transition);
    /// Starts over with the same duration.
    Tween& restart();
    /// Jumps to the end of the last run (the current one when repeating forever), applies it and completes.
    void completeNow();

    double delay() const { return delay_; }
    int repeatCount() const { return repeatCount_; }
    double repeatDelay() const { return repeatDelay_; }
    bool reverse() const { return reverse_; }
    Transition transition() const { return transition_; }
    /// Length of one run.
    double totalTime() const { return duration_; }
    /// Time into the current run: negative while its delay runs, at most totalTime().
    double currentTime() const { return runTime_ - runDelay(); }
    /// Linear ratio of the current run in [0, 1].
    double ratio() const { return ratio_; }
    /// Eased value last applied (0 at the start, 1 at the end; overshoots with back and elastic curves).
    double progress() const { return progress_; }
    /// Index of the current run, from 0.
    int currentCycle() const { return cycle_; }
    /// Whether the first run has begun.
    bool isStarted() const { return started_; }
    /// Whether the last run has ended.
    bool isComplete() const { return complete_; }

  private:
    struct Property {
        Setter set;
        Getter get;
        double start = 0;
        double end = 0;
        bool hasStart = false;
        bool fixedStart = false;
        bool color = false;
    };

    double runDelay() const { return cycle_ == 0 ? delay_ : repeatDelay_; }
    bool hasMoreRuns() const { return repeatCount_ == 0 || cycle_ + 1 < repeatCount_; }
    // Applies the current ratio to every property; false when a setter changed the tween.
    bool apply(std::uint64_t epoch);
    // Calls a callback that may replace itself or reset the tween.
    void invoke(Callback& slot);
    static double mixColor(double start, double end, double progress);

    std::vector<Property, RecyclingAllocator<Property>> properties_;
    Transition transition_;
    double duration_ = 0;
    double delay_ = 0;
    double repeatDelay_ = 0;
    double runTime_ = 0;  // time into the current run, its delay included
    double ratio_ = 0;
    double progress_ = 0;
    int repeatCount_ = 1;
    int cycle_ = 0;
    std::uint64_t writes_ = 0;  // callback assignments, so invoke() never restores a replaced callback
    bool reverse_ = false;
    bool started_ = false;
    bool complete_ = false;
    Callback onStart_, onUpdate_, onRepeat_, onComplete_;
};

}  // namespace eng
