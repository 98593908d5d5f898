/*
 * Builds up advanced time until the delay is reached, then runs the callback as often as falls
 * due. The final call takes the member off its clock before the callback runs, while an epoch
 * taken at the start shows whether a callback reset, cancelled or removed it, which ends the loop.
 */
#include "engine/anim/DelayedCall.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace eng {

DelayedCall::DelayedCall(double delay, Callback callback, int repeatCount)
    : callback_(std::move(callback)), delay_(std::max(0.0, delay)), repeatCount_(repeatCount) {
    if (repeatCount < 0)
        throw std::invalid_argument("negative delayed call repeat count " + std::to_string(repeatCount));
}

void DelayedCall::reset(double delay) {
    bumpEpoch();
    revive();
    delay_ = std::max(0.0, delay);
    time_ = 0;
    calls_ = 0;
    complete_ = false;
}

void DelayedCall::advanceTime(double dt) {
    // The negated test also turns away a NaN dt.
    if (isFinished() || !(dt > 0.0)) return;
    if (lostGuard()) return;
    const std::uint64_t epoch = this->epoch();
    time_ += dt;
    while (time_ >= delay_) {
        ++calls_;
        const bool last = repeatCount_ != 0 && calls_ >= repeatCount_;
        if (last) {
            time_ = delay_;
            complete_ = true;
            finish();  // off the clock first, so the callback may re-add it
        } else {
            // The excess carries over: with delay 1, an advance of 2.5 from 0 calls twice and
            // leaves 0.5.
            time_ = delay_ > 0.0 ? time_ - delay_ : 0.0;
        }
        if (callback_) {
            // Moved out while it runs (no copy, no allocation) and put back even if it throws.
            struct Restore {
                Callback& slot;
                Callback fn;
                ~Restore() { slot = std::move(fn); }
            } restore{callback_, std::move(callback_)};
            restore.fn();
        }
        // With a delay of 0 the loop condition would stay true forever, so it leaves after one
        // call.
        if (last || this->epoch() != epoch || delay_ <= 0.0) return;
    }
}

}  // namespace eng
