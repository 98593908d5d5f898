#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace game {

/// What a timeline entry calls when it fires: a callable of the entry's world point (x, y), or of nothing
/// when the point does not matter. An extra parameter travels typed: withExtra binds it as the third
/// argument of a callable that takes one.
class LevelAction final {
  public:
    using Function = std::function<void(double x, double y)>;

    LevelAction() = default;
    LevelAction(std::nullptr_t) {}
    template <typename F>
    requires(std::invocable<F&, double, double> && !std::same_as<std::decay_t<F>, LevelAction>)
        LevelAction(F f)
        : fn_(std::move(f)) {}
    template <typename F>
    requires(std::invocable<F&> && !std::invocable<F&, double, double> &&
             !std::same_as<std::decay_t<F>, LevelAction>) LevelAction(F f)
        : fn_([g = std::move(f)](double, double) mutable { g(); }) {}

    /// The callable with its extra parameter, handed to it as the third argument at every call.
    template <typename Extra, typename F>
    requires std::invocable<F&, double, double, const Extra&>
    static LevelAction withExtra(F f, Extra extra) {
        return LevelAction(
            [g = std::move(f), e = std::move(extra)](double x, double y) mutable { g(x, y, e); });
    }

    void operator()(double x, double y) const {
        if (fn_) fn_(x, y);
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }

  private:
    Function fn_;
};

}  // namespace game
