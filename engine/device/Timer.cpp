#include "engine/device/Timer.hpp"

#include <algorithm>

namespace eng {

Timer::Timer(double delaySeconds, int repeatCount)
    : delay_(std::max(0.0, delaySeconds)), repeatCount_(repeatCount) {}

void Timer::start() {
    if (repeatCount_ > 0 && count_ >= repeatCount_) return;
    running_ = true;
}

void Timer::stop() {
    running_ = false;
}

void Timer::reset() {
    running_ = false;
    count_ = 0;
    elapsed_ = 0;
}

void Timer::setDelay(double seconds) {
    delay_ = std::max(0.0, seconds);
}

void Timer::setRepeatCount(int count) {
    repeatCount_ = count;
}

void Timer::advance(double dt) {
    if (!running_) return;
    elapsed_ += dt;
    // A handler may stop, reset or re-arm the timer: re-check after every firing.
    while (running_ && elapsed_ >= delay_) {
        elapsed_ -= delay_;
        ++count_;
        const bool last = repeatCount_ > 0 && count_ >= repeatCount_;
        if (last) running_ = false;
        tick.dispatch();
        if (last && count_ >= repeatCount_) complete.dispatch();
        if (delay_ <= 0) break;  // a zero delay fires once per advance
    }
}

}  // namespace eng
