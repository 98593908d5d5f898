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

bool ClockMember::dropForLostGuard() {
    finish();
    return true;
}

void ClockMember::finish() {
    finished_ = true;
    // Only marked: the clock may own this very member, so it is released at the clock's next compaction.
    if (Clock* clock = clock_) clock->kill(slot_, false);
}

}  // namespace eng
