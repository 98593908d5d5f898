#pragma once

#include <string_view>

namespace eng {

/// The easing curves, for C++ callers that need no names.
enum class Ease {
    Linear,
    In,
    Out,
    InOut,
    OutIn,
    InBack,
    OutBack,
    InOutBack,
    OutInBack,
    InElastic,
    OutElastic,
    InOutElastic,
    OutInElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    OutInBounce,
};

/// An easing curve mapping a tween's linear ratio in [0, 1] to its progress; built from a name, an `Ease` or
/// a function. The curves are Penner's: easeIn is cubic, back overshoots with s = 1.70158, bounce has four
/// arcs. X-InOut is In for the first half and Out for the second; X-OutIn is Out first, then In.
class Transition final {
  public:
    using Fn = double (*)(double);

    /// Linear, the default.
    Transition() = default;
    Transition(Ease ease);  // implicit: curves read best as plain arguments
    /// By name ("linear", "easeIn", "easeOutBack", ...); throws std::invalid_argument naming an unknown one.
    Transition(std::string_view name);
    Transition(const char* name);
    /// Any curve of one's own; a null function means linear.
    Transition(Fn fn);

    /// The eased value at ratio t.
    double operator()(double t) const { return fn_(t); }
    /// The curve's function.
    Fn function() const { return fn_; }

    /// The function of a named curve; throws std::invalid_argument naming an unknown one.
    static Fn byName(std::string_view name);
    /// The function of a curve.
    static Fn byEase(Ease ease);
    /// The name a curve is looked up by.
    static std::string_view nameOf(Ease ease);

    static double linear(double t);
    static double easeIn(double t);
    static double easeOut(double t);
    static double easeInOut(double t);
    static double easeOutIn(double t);
    static double easeInBack(double t);
    static double easeOutBack(double t);
    static double easeInOutBack(double t);
    static double easeOutInBack(double t);
    static double easeInElastic(double t);
    static double easeOutElastic(double t);
    static double easeInOutElastic(double t);
    static double easeOutInElastic(double t);
    static double easeInBounce(double t);
    static double easeOutBounce(double t);
    static double easeInOutBounce(double t);
    static double easeOutInBounce(double t);

    static constexpr double kBackOvershoot = 1.70158;
    static constexpr double kBounceScale = 7.5625;
    static constexpr double kBounceSpan = 2.75;
    static constexpr double kElasticPeriod = 0.3;

  private:
    Fn fn_ = &Transition::linear;
};

}  // namespace eng
