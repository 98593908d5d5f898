#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

/// The phases of a machine (a robot, a boss): the phase it is in, the time spent in it, an entry and an exit
/// action per phase, and one-shot and periodic timers. It lives inside its owner and runs on the owner's
/// clock: the owner's update hands it its dt, so it pauses and slows with the owner, and its timers go with
/// it.
///
/// A change asked for with go() is never applied inside the code that asked for it. It is applied at one of
/// two points of update(): before anything else (a change asked from outside, between two updates), and right
/// after the step (a change asked by a timer or by the step). At that point the phase left runs its exit
/// action, its timers are cancelled, the time in phase restarts at 0 and the new phase's entry action runs; a
/// change asked by either action is applied next, in the same place. The last change asked before a point
/// wins.
template <typename Phase>
requires std::is_enum_v<Phase>
class Phases {
  public:
    using Action = std::function<void()>;
    /// Names a timer, to cancel it; 0 is no timer.
    using TimerId = std::uint64_t;
    /// Entry actions that keep asking each other's phase this often in one go are a loop: logic_error.
    static constexpr int MAX_CHAINED_CHANGES = 32;

    /// Starts in first, without running its entry action (ask go(first) before the first update for that).
    explicit Phases(Phase first) : current_(first), previous_(first) {}
    Phases(const Phases&) = delete;
    Phases& operator=(const Phases&) = delete;

    /// The action run each time the phase is entered (one per phase; a second replaces the first).
    void onEnter(Phase phase, Action action) { hooks(phase).enter = std::move(action); }
    /// The action run each time the phase is left, before the next one's entry action.
    void onExit(Phase phase, Action action) { hooks(phase).exit = std::move(action); }

    /// Asks for a change to next (next may be the current phase: it is then entered again).
    void go(Phase next) { pending_ = next; }

    /// One frame: a change asked from outside is applied, the time in phase grows by dt, due timers fire,
    /// then step(current phase) runs, then the changes asked meanwhile are applied.
    template <typename Step>
    requires std::is_invocable_v<Step, Phase>
    void update(double dt, Step&& step) {
        applyPending();
        time_ += dt;
        runTimers(dt);
        step(current_);
        applyPending();
    }
    /// The same frame for a machine without a per-phase step (timers and entry actions only).
    void update(double dt) {
        update(dt, [](Phase) {});
    }

    Phase current() const { return current_; }
    bool is(Phase phase) const { return current_ == phase; }
    /// The phase left at the last change (the first phase before any change).
    Phase previous() const { return previous_; }
    /// The change asked for and not applied yet.
    std::optional<Phase> pending() const { return pending_; }
    /// Seconds of the owner's clock since the phase was entered.
    double timeInPhase() const { return time_; }

    /// Calls action once, seconds from now; it lives as long as the owner.
    TimerId after(double seconds, Action action) { return addTimer(seconds, 0, false, std::move(action)); }
    /// Calls action every period seconds (the first in one period; as often as falls due in a long frame); it
    /// lives as long as the owner. A period of 0 or less throws std::invalid_argument.
    TimerId every(double period, Action action) {
        return addTimer(period, checked(period), false, std::move(action));
    }
    /// The same two, cancelled when the phase they were set in is left.
    TimerId afterInPhase(double seconds, Action action) {
        return addTimer(seconds, 0, true, std::move(action));
    }
    TimerId everyInPhase(double period, Action action) {
        return addTimer(period, checked(period), true, std::move(action));
    }
    /// Cancels a timer; an unknown or finished one is ignored.
    void cancel(TimerId id) {
        for (auto& t : timers_)
            if (t.id == id) t.dead = true;
    }
    /// Timers still to fire.
    std::size_t timerCount() const {
        std::size_t n = 0;
        for (const auto& t : timers_)
            if (!t.dead) ++n;
        return n;
    }

  private:
    struct Hooks {
        Phase phase;
        Action enter;
        Action exit;
    };
    struct Timer {
        TimerId id = 0;
        double left = 0;
        double period = 0;  // 0: once
        bool inPhase = false;
        bool dead = false;
        bool fresh = true;  // set during this frame's timers: first runs at the next update
        Action action;
    };

    static double checked(double period) {
        if (!(period > 0)) throw std::invalid_argument("Phases: a period must be above 0");
        return period;
    }

    Hooks& hooks(Phase phase) {
        for (auto& h : hooks_)
            if (h.phase == phase) return h;
        return hooks_.emplace_back(Hooks{phase, {}, {}});
    }

    void run(Phase phase, Action Hooks::*which) {
        for (const auto& h : hooks_)
            if (h.phase == phase && h.*which) {
                auto action = h.*which;  // the action may replace itself or add hooks
                action();
                return;
            }
    }

    TimerId addTimer(double seconds, double period, bool inPhase, Action action) {
        timers_.push_back({++lastId_, seconds, period, inPhase, false, running_, std::move(action)});
        return lastId_;
    }

    void runTimers(double dt) {
        running_ = true;
        // By index: an action may add timers (they wait for the next update) or cancel any.
        for (std::size_t i = 0; i < timers_.size(); ++i) {
            if (timers_[i].dead || timers_[i].fresh) continue;
            timers_[i].left -= dt;
            while (!timers_[i].dead && timers_[i].left <= 0) {
                if (timers_[i].period > 0)
                    timers_[i].left += timers_[i].period;
                else
                    timers_[i].dead = true;
                auto action = timers_[i].action;  // the action may add timers and move the vector
                action();
            }
        }
        running_ = false;
        std::erase_if(timers_, [](const Timer& t) { return t.dead; });
        for (auto& t : timers_) t.fresh = false;
    }

    void applyPending() {
        for (int chained = 0; pending_; ++chained) {
            if (chained == MAX_CHAINED_CHANGES)
                throw std::logic_error("Phases: entry actions ask changes in a loop");
            const Phase next = *pending_;
            pending_.reset();
            run(current_, &Hooks::exit);
            std::erase_if(timers_, [](const Timer& t) { return t.inPhase || t.dead; });
            previous_ = current_;
            current_ = next;
            time_ = 0;
            run(current_, &Hooks::enter);
        }
    }

    Phase current_;
    Phase previous_;
    std::optional<Phase> pending_;
    double time_ = 0;
    std::vector<Hooks> hooks_;
    std::vector<Timer> timers_;
    TimerId lastId_ = 0;
    bool running_ = false;
};

}  // namespace eng
