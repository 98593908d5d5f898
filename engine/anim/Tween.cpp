/*
 * Feeds elapsed time through an easing curve and hands the resulting values to property setters,
 * while callbacks may alter the tween in the middle of a step. advanceTime cuts the given time
 * into delays and runs, sets ratio_ and has apply write the eased values; completeNow takes the
 * same path but jumps straight to the end. Both note the epoch before they call out and stop once
 * it differs, because restart, clearProperties and completeNow bump it. A changed epoch means the
 * local variables of the interrupted step no longer describe the tween.
 */
#include "engine/anim/Tween.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace eng {

// std::max returns its first argument when the comparison fails, so a NaN duration becomes 0 just
// as a negative one does.
Tween::Tween(const void* targetKey, double duration, Transition transition)
    : ClockMember(targetKey), transition_(transition), duration_(std::max(0.0, duration)) {}

// The start value stays unset here; apply calls get the first time it writes this property.
Tween& Tween::to(Setter set, Getter get, double end) {
    Property p;
    p.set = std::move(set);
    p.get = std::move(get);
    p.end = end;
    properties_.push_back(std::move(p));
    return *this;
}

Tween& Tween::fromTo(Setter set, double start, double end) {
    Property p;
    p.set = std::move(set);
    p.start = start;
    p.end = end;
    p.hasStart = true;
    p.fixedStart = true;
    properties_.push_back(std::move(p));
    return *this;
}

// Colours travel through the same double-based properties as numbers, since a double holds every
// 24-bit value exactly. The color flag goes on back(), which is the entry that to has just
// appended.
Tween& Tween::colorTo(ColorSetter set, ColorGetter get, std::uint32_t end) {
    to([set = std::move(set)](double c) { set(static_cast<std::uint32_t>(c)); },
       [get = std::move(get)] { return static_cast<double>(get() & 0xFFFFFFu); }, end & 0xFFFFFFu);
    properties_.back().color = true;
    return *this;
}

Tween& Tween::colorFromTo(ColorSetter set, std::uint32_t start, std::uint32_t end) {
    fromTo([set = std::move(set)](double c) { set(static_cast<std::uint32_t>(c)); }, start & 0xFFFFFFu,
           end & 0xFFFFFFu);
    properties_.back().color = true;
    return *this;
}

Tween& Tween::setEnd(std::size_t index, double end) {
    if (index >= properties_.size())
        throw std::out_of_range("tween has no property " + std::to_string(index));
    // Only the end moves; start and progress stay. A property going from 0 to 10 writes 5 at
    // progress 0.5, and with its end set to 20 it writes 10 at that same progress.
    auto& p = properties_[index];
    p.end = p.color ? static_cast<double>(static_cast<std::uint32_t>(end) & 0xFFFFFFu) : end;
    return *this;
}

Tween& Tween::clearProperties() {
    bumpEpoch();  // a setter running now must not touch the vector again
    properties_.clear();
    return *this;
}

Tween& Tween::setDelay(double delay) {
    delay_ = std::max(0.0, delay);
    return *this;
}

Tween& Tween::setRepeatCount(int count) {
    if (count < 0) throw std::invalid_argument("negative tween repeat count " + std::to_string(count));
    repeatCount_ = count;
    return *this;
}

Tween& Tween::setRepeatDelay(double delay) {
    repeatDelay_ = std::max(0.0, delay);
    return *this;
}

Tween& Tween::setReverse(bool reverse) {
    reverse_ = reverse;
    return *this;
}

Tween& Tween::setTransition(Transition transition) {
    transition_ = transition;
    return *this;
}

Tween& Tween::setOnStart(Callback fn) {
    // Tells an invoke in progress that a slot was assigned, so it leaves the new content alone. An
    // empty function counts too, so a callback can clear its own slot.
    ++writes_;
    onStart_ = std::move(fn);
    return *this;
}

Tween& Tween::setOnUpdate(Callback fn) {
    ++writes_;
    onUpdate_ = std::move(fn);
    return *this;
}

Tween& Tween::setOnRepeat(Callback fn) {
    ++writes_;
    onRepeat_ = std::move(fn);
    return *this;
}

Tween& Tween::setOnComplete(Callback fn) {
    ++writes_;
    onComplete_ = std::move(fn);
    return *this;
}

Tween& Tween::reset(double duration) {
    duration_ = std::max(0.0, duration);
    return restart();
}

Tween& Tween::reset(double duration, Transition transition) {
    transition_ = transition;
    return reset(duration);
}

// Bumping the epoch ends a step that is running further up the stack. With cycle_ back at 0 the
// first delay applies again, and only starts given as fixed numbers survive; the others are read
// anew.
Tween& Tween::restart() {
    bumpEpoch();
    revive();
    runTime_ = 0;
    ratio_ = 0;
    progress_ = 0;
    cycle_ = 0;
    started_ = false;
    complete_ = false;
    for (auto& p : properties_)
        if (!p.fixedStart) p.hasStart = false;
    return *this;
}

void Tween::completeNow() {
    if (isFinished()) return;
    bumpEpoch();  // an advance of this tween that is running stops after its callback
    const std::uint64_t epoch = this->epoch();
    // Skips to the last run: with 4 runs and cycle_ 0 it becomes 3, an odd run, so a reversing
    // tween ends on its start values. A repeat count of 0 fails the test and keeps the current
    // run.
    if (repeatCount_ > cycle_ + 1) cycle_ = repeatCount_ - 1;
    if (!started_) {
        started_ = true;
        invoke(onStart_);
        if (this->epoch() != epoch) return;
    }
    runTime_ = runDelay() + duration_;
    ratio_ = 1.0;
    if (!apply(epoch)) return;
    invoke(onUpdate_);
    if (this->epoch() != epoch) return;
    complete_ = true;
    finish();
    invoke(onComplete_);
}

void Tween::advanceTime(double dt) {
    // Written as a negated comparison so that NaN is turned away along with 0 and negative times.
    if (isFinished() || !(dt > 0.0)) return;
    if (lostGuard()) return;
    const std::uint64_t epoch = this->epoch();
    double step = dt;
    // Each pass handles one run and hands the rest on. With duration 1, repeat delay 0.5, three
    // runs and dt 2.75, the first pass ends run 0 and carries 1.75, the second ends run 1 at 1.5
    // and carries 0.25, and the third is still waiting at 0.25.
    for (;;) {
        runTime_ += step;
        const double start = runDelay();
        if (runTime_ < start) return;  // still waiting
        // With a duration of 0 the end equals the start, so the ratio below is 1.0 without a
        // division by 0.
        const double end = start + duration_;
        double carry = 0;
        if (runTime_ >= end) {
            carry = runTime_ - end;
            runTime_ = end;
        }
        if (!started_) {
            started_ = true;
            invoke(onStart_);
            if (this->epoch() != epoch) return;
        }
        // The end is exact: no rounding of (end - start) / duration may keep a property short of its end
        // value.
        ratio_ = runTime_ >= end ? 1.0 : (runTime_ - start) / duration_;
        if (!apply(epoch)) return;
        invoke(onUpdate_);
        if (this->epoch() != epoch) return;
        if (ratio_ < 1.0) return;

        if (!hasMoreRuns()) {
            complete_ = true;
            finish();  // off the clock first, so onComplete may reset and re-add it
            invoke(onComplete_);
            return;
        }
        // Counted before onRepeat, so the callback sees the index of the coming run and runDelay
        // already gives the repeat delay.
        ++cycle_;
        runTime_ = 0;
        invoke(onRepeat_);
        if (this->epoch() != epoch) return;
        // A run of no length at all happens once per advance rather than without end.
        if (carry <= 0.0 || repeatDelay_ + duration_ <= 0.0) return;
        step = carry;
    }
}

bool Tween::apply(std::uint64_t epoch) {
    // Odd runs feed the curve mirrored time: ratio 0.25 in run 1 gives t 0.75. The easing itself
    // is thus played backwards, not just the values swapped.
    const bool backwards = reverse_ && cycle_ % 2 == 1;
    const double t = backwards ? 1.0 - ratio_ : ratio_;
    progress_ = transition_(t);
    // A curve that lands on its ends lands on the exact end values.
    const bool atEnd = t == 1.0 && progress_ == 1.0;
    for (std::size_t i = 0; i < properties_.size(); ++i) {
        auto& p = properties_[i];
        // Read this late so that onStart, which runs before the first apply, can still move the
        // object. A property without a getter starts at 0.
        if (!p.hasStart) {
            p.start = p.get ? p.get() : 0.0;
            p.hasStart = true;
            if (this->epoch() != epoch) return false;
        }
        double value;
        if (atEnd)
            value = p.end;
        else if (p.color)
            value = mixColor(p.start, p.end, progress_);
        else
            value = p.start + (p.end - p.start) * progress_;
        if (p.set) p.set(value);
        if (this->epoch() != epoch) return false;
    }
    return true;
}

// The destructor puts the callback back even when it throws, unless writes_ shows that a slot was
// assigned meanwhile.
void Tween::invoke(Callback& slot) {
    if (!slot) return;
    // Moved out while it runs, so it may assign its own slot (or reset the tween) safely.
    struct Restore {
        Callback& slot;
        Callback fn;
        std::uint64_t& writes;
        std::uint64_t before;
        ~Restore() {
            if (writes == before) slot = std::move(fn);
        }
    } restore{slot, std::move(slot), writes_, writes_};
    restore.fn();
}

// Mixes each channel apart, from red at shift 16 down to blue at 0. Black to 0xFF0000 at 0.5 gives
// 127.5, floored to 127, so 0x7F0000. At an overshoot of 1.1 red would be 280, and without the
// clamp its extra bit would spill out of the channel.
double Tween::mixColor(double start, double end, double progress) {
    const auto a = static_cast<std::uint32_t>(start);
    const auto b = static_cast<std::uint32_t>(end);
    std::uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double ca = static_cast<double>((a >> shift) & 0xFFu);
        const double cb = static_cast<double>((b >> shift) & 0xFFu);
        const double c = std::clamp(std::floor(ca + (cb - ca) * progress), 0.0, 255.0);
        out |= static_cast<std::uint32_t>(c) << shift;
    }
    return static_cast<double>(out);
}

}  // namespace eng
