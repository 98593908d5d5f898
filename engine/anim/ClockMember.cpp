#include "engine/anim/ClockMember.hpp"

#include <utility>

#include "engine/anim/Clock.hpp"

namespace eng {

ClockMember::~ClockMember() = default;  // a clock holding it weakly sees it expire

void ClockMember::bindTo(std::weak_ptr<const void> guard) {
    guard_ = std::move(guard);
    bound_ = true;
}

void ClockMember::cancel() {
    bumpEpoch();
    finish();
}

bool ClockMember::lostGuard() {
    if (!bound_ || !guard_.expired()) return false;
    finish();
    return true;
}

void ClockMember::finish() {
    finished_ = true;
    if (Clock* clock = clock_) {
        clock->kill(slot_, false);
        clock->compactIfIdle();
    }
}

}  // namespace eng
