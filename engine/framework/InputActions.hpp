#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Named actions ("touchInit", "touchFinish", "tap"): triggered between frames N and N+1, seen only during
/// frame N+1, lost when unread. Not queued: an action triggered twice is seen once.
class InputActions final {
  public:
    /// Reports an action; it becomes visible at the next beginFrame().
    void trigger(std::string_view name);
    /// Whether the action was triggered before the current frame began.
    bool isTriggered(std::string_view name) const;
    /// Called by the engine at the start of each frame: what was triggered becomes visible, the rest is
    /// dropped.
    void beginFrame();
    /// Drops everything, seen and unseen (the counts stay).
    void clear();
    /// How many times the action was reported since the object was made.
    std::size_t timesTriggered(std::string_view name) const;

  private:
    static bool contains(const std::vector<std::string>& list, std::string_view name);

    std::vector<std::string> incoming_;
    std::vector<std::string> current_;
    std::map<std::string, std::size_t, std::less<>> counts_;
};

}  // namespace eng
