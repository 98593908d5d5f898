#pragma once

#include <memory>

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
    void release() { token_ = std::make_shared<const char>(); }

  private:
    std::shared_ptr<const char> token_ = std::make_shared<const char>();
};

}  // namespace eng
