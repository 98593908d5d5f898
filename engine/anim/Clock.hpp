#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Animatable.hpp"
#include "engine/anim/Transition.hpp"

namespace eng {

class ClockMember;
class DelayedCall;
class Tween;

/// Advances animatables (clips, particle systems, tweens, delayed calls, child clocks) in insertion order.
/// Members added during an advance first advance at the next one; members removed during an advance (the
/// running one included) are skipped safely. Finished tweens and delayed calls are dropped by themselves.
class Clock final : public Animatable {
  public:
    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    ~Clock() override;

    /// Advances every member by dt, in insertion order.
    void advanceTime(double dt) override;

    /// Adds a member held weakly: the caller keeps it alive, and an expired one is dropped. Adding one
    /// already on this clock does nothing; a clock cannot be added to itself (std::invalid_argument).
    void add(const std::shared_ptr<Animatable>& member);
    /// Adds a member the clock owns until it is removed, finishes or the clock is purged.
    void adopt(std::shared_ptr<Animatable> member);
    /// Takes a member off; false when it was not on this clock.
    bool remove(const Animatable* member);
    /// Whether the member is on this clock.
    bool contains(const Animatable* member) const;

    /// A tween of duration seconds on this clock, owned by it until done; configure it through the result.
    std::shared_ptr<Tween> tween(const void* targetKey, double duration, Transition transition = {});
    /// A tween bound to its target: it stops once the target is gone, and removeTweens(target.get()) finds
    /// it.
    template <typename T>
    std::shared_ptr<Tween> tween(const std::shared_ptr<T>& target, double duration,
                                 Transition transition = {});
    /// A call after delay seconds, repeatCount times (0 = forever), owned by the clock; cancel it through the
    /// result.
    std::shared_ptr<DelayedCall> delayedCall(double delay, std::function<void()> callback,
                                             int repeatCount = 1);

    /// Takes off every tween with this target key (a null key matches nothing).
    void removeTweens(const void* targetKey);
    /// Whether a tween with this target key is on this clock.
    bool containsTweens(const void* targetKey) const;
    /// Takes off everything; the clock stays usable and its parent, if any, is untouched.
    void purge();

    /// Number of members on the clock.
    std::size_t size() const;
    /// Whether the clock has no member.
    bool empty() const { return size() == 0; }
    /// Total time advanced so far.
    double elapsed() const { return elapsed_; }

  private:
    friend class ClockMember;

    struct Entry {
        Animatable* raw = nullptr;
        ClockMember* member = nullptr;  // raw as a clock member, or null
        const void* key = nullptr;      // the member's target key
        std::shared_ptr<Animatable> strong;
        std::weak_ptr<Animatable> weak;
        bool dead = false;

        bool alive() const { return !dead && (strong || !weak.expired()); }
    };

    void insert(std::shared_ptr<Animatable> member, bool owned);
    std::size_t find(const Animatable* member) const;  // index of the live entry, or npos
    // Marks an entry dead; bump tells a member it was taken off from outside.
    void kill(std::size_t index, bool bump);
    // Drops dead entries and renumbers members; only outside an advance.
    void compact();
    void compactIfIdle() {
        if (depth_ == 0) compact();
    }
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::vector<Entry> entries_;
    std::vector<std::shared_ptr<Animatable>> graveyard_;  // released after compaction, in case they call back
    double elapsed_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace eng

#include "engine/anim/Tween.hpp"

template <typename T>
std::shared_ptr<eng::Tween> eng::Clock::tween(const std::shared_ptr<T>& target, double duration,
                                              Transition transition) {
    auto made = tween(static_cast<const void*>(target.get()), duration, transition);
    made->bindTo(std::weak_ptr<const void>(target));
    return made;
}
