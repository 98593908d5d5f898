/*
 * Holds weak references to the timers it hands out and advances the live ones, so dropping a
 * timer's last owner ends it.
 */
#include "engine/device/Timers.hpp"

#include <algorithm>

namespace eng {

std::shared_ptr<Timer> Timers::make(double delaySeconds, int repeatCount) {
    auto timer = std::make_shared<Timer>(delaySeconds, repeatCount);
    timers_.push_back(timer);
    return timer;
}

void Timers::update(double dt) {
    std::erase_if(timers_, [](const std::weak_ptr<Timer>& t) { return t.expired(); });
    auto snapshot = timers_;  // handlers may make timers
    for (auto& weak : snapshot) {
        // The lock keeps the timer alive through its own advance, even if a handler drops its last
        // owner.
        if (auto timer = weak.lock()) timer->advance(dt);
    }
}

std::size_t Timers::size() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t.expired(); }));
}

}  // namespace eng
