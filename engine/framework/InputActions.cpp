#include "engine/framework/InputActions.hpp"

#include <algorithm>

namespace eng {

void InputActions::trigger(std::string_view name) {
    if (!contains(incoming_, name)) incoming_.emplace_back(name);
}

bool InputActions::isTriggered(std::string_view name) const { return contains(current_, name); }

void InputActions::beginFrame() {
    // Swap keeps both buffers' capacity, so a frame allocates nothing once warm.
    current_.swap(incoming_);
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
