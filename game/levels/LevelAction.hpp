#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace game {

/// What a timeline entry calls when it fires: with the entry's world position and, when the entry has them,
/// its extra parameters. Takes callables of either form; a two-argument one ignores the extras.
class LevelAction final {
  public:
    using Full = std::function<void(double x, double y, const std::any& extra)>;

    LevelAction() = default;
    LevelAction(std::nullptr_t) {}
    template <typename F>
    requires std::invocable<F&, double, double, const std::any&> &&
        (!std::same_as<std::decay_t<F>, LevelAction>)LevelAction(F f)
        : fn_(std::move(f)) {}
    template <typename F>
    requires(std::invocable<F&, double, double> && !std::invocable<F&, double, double, const std::any&> &&
             !std::same_as<std::decay_t<F>, LevelAction>) LevelAction(F f)
        : fn_([g = std::move(f)](double x, double y, const std::any&) mutable { g(x, y); }) {}

    void operator()(double x, double y, const std::any& extra = {}) const {
        if (fn_) fn_(x, y, extra);
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }

  private:
    Full fn_;
};

}  // namespace game
