#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace game {

class Wave;

/// What a timeline entry calls when it fires: a callable of the entry's world point (x, y), or of nothing
/// when the point does not matter. An extra parameter travels typed: withExtra binds it as the third
/// argument of a callable that takes one. It carries what the timeline view tells of it: a label, whether
/// what it makes holds the burst, and its wave.
class LevelAction final {
  public:
    using Function = std::function<void(double x, double y)>;
    /// What the timeline view shows of a function entry.
    struct About {
        std::string label = "function";
        bool holdsBurst = false;
        std::shared_ptr<Wave> wave{};
    };

    LevelAction() = default;
    LevelAction(std::nullptr_t) {}
    template <typename F>
    requires(std::invocable<F&, double, double> && !std::same_as<std::decay_t<F>, LevelAction>)
        LevelAction(F f, About about = {})
        : fn_(std::move(f)), about_(std::move(about)) {}
    template <typename F>
    requires(std::invocable<F&> && !std::invocable<F&, double, double> &&
             !std::same_as<std::decay_t<F>, LevelAction>) LevelAction(F f, About about = {})
        : fn_([g = std::move(f)](double, double) mutable { g(); }), about_(std::move(about)) {}

    /// The callable with its extra parameter, handed to it as the third argument at every call.
    template <typename Extra, typename F>
    requires std::invocable<F&, double, double, const Extra&>
    static LevelAction withExtra(F f, Extra extra, About about = {}) {
        return LevelAction(
            [g = std::move(f), e = std::move(extra)](double x, double y) mutable { g(x, y, e); },
            std::move(about));
    }

    void operator()(double x, double y) const {
        if (fn_) fn_(x, y);
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    const About& about() const { return about_; }

  private:
    Function fn_;
    About about_;
};

}  // namespace game
