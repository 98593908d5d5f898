/*
 * Collects action names in one list while the running frame reads another; beginFrame() trades the
 * two.
 */
#include "engine/framework/InputActions.hpp"

#include <algorithm>

namespace eng {

void InputActions::trigger(std::string_view name) {
    auto it = counts_.find(name);
    if (it == counts_.end())
        counts_.emplace(std::string(name), 1);
    else
        ++it->second;
    // Two triggers of "tap" before a frame raise its count by 2 but leave one entry here.
    if (!contains(incoming_, name)) incoming_.emplace_back(name);
}

std::size_t InputActions::timesTriggered(std::string_view name) const {
    auto it = counts_.find(name);
    return it == counts_.end() ? 0 : it->second;
}

bool InputActions::isTriggered(std::string_view name) const {
    return contains(current_, name);
}

void InputActions::beginFrame() {
    // Swap keeps both buffers' capacity, so a frame allocates nothing once warm.
    current_.swap(incoming_);
    // After the swap this holds the previous frame's names; left in, they would show again next
    // frame.
    incoming_.clear();
}

void InputActions::clear() {
    incoming_.clear();
    current_.clear();
}

bool InputActions::contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace eng
