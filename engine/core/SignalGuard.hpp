#pragma once

#include <memory>

#include "engine/core/RecyclingAllocator.hpp"

namespace eng {

/// Bounds listeners to the life of their owner. The owner keeps one as a member and hands it as the guard to
/// Signal::add and addOnce, or to a clock member's bindTo; once the owner is gone (or releases the guard),
/// the listeners so bound are dropped without a call, so none reaches a destroyed object.
class SignalGuard final {
  public:
    SignalGuard() = default;
    SignalGuard(const SignalGuard&) = delete;
    SignalGuard& operator=(const SignalGuard&) = delete;

    /// The guard as Signal and the clocks take it.
    operator std::weak_ptr<const void>() const { return token_; }
    /// Drops every listener bound so far before the owner goes; later ones bind to a fresh guard.
    void release() { token_ = token(); }

  private:
    // Every spawned thing holds a guard: its token's memory is recycled.
    static std::shared_ptr<const char> token() {
        return std::allocate_shared<const char>(RecyclingAllocator<char>{});
    }

    std::shared_ptr<const char> token_ = token();
};

}  // namespace eng
