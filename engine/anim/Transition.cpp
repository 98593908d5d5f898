/*
 * Maps linear progress t, running from 0 to 1, to eased progress through plain stateless
 * functions. A transition picks its function once, at construction, from an enum value, a name or
 * a direct pointer; the first two go through one shared table and throw std::invalid_argument when
 * nothing matches. The mixed curves hold no formula of their own: they join an in and an out curve
 * at the middle.
 */
#include "engine/anim/Transition.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

namespace eng {
namespace {

// First half by `first`, second half by `second`, each squeezed into its half.
double combined(Transition::Fn first, Transition::Fn second, double t) {
    // With easeIn first, t = 0.25 gives 0.5 * easeIn(0.5) = 0.0625. The halves meet at 0.5 as long
    // as first(1) is 1 and second(0) is 0.
    if (t < 0.5) return 0.5 * first(t * 2.0);
    return 0.5 * second(t * 2.0 - 1.0) + 0.5;
}

struct Entry {
    Ease ease;
    std::string_view name;
    Transition::Fn fn;
};

// In the order of the enum, so an Ease indexes it.
constexpr std::array<Entry, 17> kCurves{{
    {Ease::Linear, "linear", &Transition::linear},
    {Ease::In, "easeIn", &Transition::easeIn},
    {Ease::Out, "easeOut", &Transition::easeOut},
    {Ease::InOut, "easeInOut", &Transition::easeInOut},
    {Ease::OutIn, "easeOutIn", &Transition::easeOutIn},
    {Ease::InBack, "easeInBack", &Transition::easeInBack},
    {Ease::OutBack, "easeOutBack", &Transition::easeOutBack},
    {Ease::InOutBack, "easeInOutBack", &Transition::easeInOutBack},
    {Ease::OutInBack, "easeOutInBack", &Transition::easeOutInBack},
    {Ease::InElastic, "easeInElastic", &Transition::easeInElastic},
    {Ease::OutElastic, "easeOutElastic", &Transition::easeOutElastic},
    {Ease::InOutElastic, "easeInOutElastic", &Transition::easeInOutElastic},
    {Ease::OutInElastic, "easeOutInElastic", &Transition::easeOutInElastic},
    {Ease::InBounce, "easeInBounce", &Transition::easeInBounce},
    {Ease::OutBounce, "easeOutBounce", &Transition::easeOutBounce},
    {Ease::InOutBounce, "easeInOutBounce", &Transition::easeInOutBounce},
    {Ease::OutInBounce, "easeOutInBounce", &Transition::easeOutInBounce},
}};

const Entry& entryOf(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    // The enum value is used directly as an index, so a value cast from an arbitrary integer must
    // be stopped here before it reads past the table.
    if (index >= kCurves.size())
        throw std::invalid_argument("unknown transition id " + std::to_string(index));
    return kCurves[index];
}

}  // namespace

Transition::Transition(Ease ease) : fn_(byEase(ease)) {}
Transition::Transition(std::string_view name) : fn_(byName(name)) {}
// A null pointer becomes an empty view, which matches no table name and so throws, instead of
// building a string_view from null.
Transition::Transition(const char* name) : fn_(byName(name ? std::string_view(name) : std::string_view())) {}
// A null function falls back to linear, so this constructor never stores a null pointer.
Transition::Transition(Fn fn) : fn_(fn ? fn : &Transition::linear) {}

// The match is exact and case-sensitive: "easein" does not find "easeIn".
Transition::Fn Transition::byName(std::string_view name) {
    for (const auto& entry : kCurves)
        if (entry.name == name) return entry.fn;
    throw std::invalid_argument("unknown transition \"" + std::string(name) + "\"");
}

Transition::Fn Transition::byEase(Ease ease) {
    return entryOf(ease).fn;
}

// The view points at a string literal, so it stays valid after the call.
std::string_view Transition::nameOf(Ease ease) {
    return entryOf(ease).name;
}

double Transition::linear(double t) {
    return t;
}

double Transition::easeIn(double t) {
    return t * t * t;
}

double Transition::easeOut(double t) {
    // inv runs from -1 to 0, so its cube plus 1 climbs from 0 to 1 and flattens at the end: t =
    // 0.5 gives 0.875.
    const double inv = t - 1.0;
    return inv * inv * inv + 1.0;
}

double Transition::easeInOut(double t) {
    return combined(&easeIn, &easeOut, t);
}
double Transition::easeOutIn(double t) {
    return combined(&easeOut, &easeIn, t);
}

double Transition::easeInBack(double t) {
    constexpr double s = kBackOvershoot;
    // For a positive s the result is below 0 until t reaches s / (s + 1), so callers must accept
    // values outside 0 to 1.
    return t * t * ((s + 1.0) * t - s);
}

double Transition::easeOutBack(double t) {
    constexpr double s = kBackOvershoot;
    const double inv = t - 1.0;
    // This is easeInBack turned around, 1 - easeInBack(1 - t), so it rises above 1 before settling
    // there.
    return inv * inv * ((s + 1.0) * inv + s) + 1.0;
}

double Transition::easeInOutBack(double t) {
    return combined(&easeInBack, &easeOutBack, t);
}
double Transition::easeOutInBack(double t) {
    return combined(&easeOutBack, &easeInBack, t);
}

double Transition::easeInElastic(double t) {
    // The ends are returned exactly, because at t = 0 the power term is still 2^-10 and the
    // formula could miss 0 slightly.
    if (t == 0.0 || t == 1.0) return t;
    constexpr double p = kElasticPeriod;
    // A quarter period of shift puts the sine at -1 when inv is 0, so the curve arrives at 1.
    constexpr double s = p / 4.0;
    const double inv = t - 1.0;
    return -std::pow(2.0, 10.0 * inv) * std::sin((inv - s) * (2.0 * std::numbers::pi) / p);
}

double Transition::easeOutElastic(double t) {
    if (t == 0.0 || t == 1.0) return t;
    constexpr double p = kElasticPeriod;
    constexpr double s = p / 4.0;
    return std::pow(2.0, -10.0 * t) * std::sin((t - s) * (2.0 * std::numbers::pi) / p) + 1.0;
}

double Transition::easeInOutElastic(double t) {
    return combined(&easeInElastic, &easeOutElastic, t);
}
double Transition::easeOutInElastic(double t) {
    return combined(&easeOutElastic, &easeInElastic, t);
}

double Transition::easeInBounce(double t) {
    return 1.0 - easeOutBounce(1.0 - t);
}

double Transition::easeOutBounce(double t) {
    constexpr double s = kBounceScale;
    constexpr double p = kBounceSpan;
    // Four parabolas, each shifted to its own lowest point. They meet at height 1 only if s equals
    // p squared: at t = 2/p the second then gives 0.25 + 0.75. Change both constants together.
    if (t < 1.0 / p) return s * t * t;
    if (t < 2.0 / p) {
        t -= 1.5 / p;
        return s * t * t + 0.75;
    }
    if (t < 2.5 / p) {
        t -= 2.25 / p;
        return s * t * t + 0.9375;
    }
    t -= 2.625 / p;
    return s * t * t + 0.984375;
}

double Transition::easeInOutBounce(double t) {
    return combined(&easeInBounce, &easeOutBounce, t);
}
double Transition::easeOutInBounce(double t) {
    return combined(&easeOutBounce, &easeInBounce, t);
}

}  // namespace eng
