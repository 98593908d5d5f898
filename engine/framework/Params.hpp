#pragma once

#include <optional>
#include <utility>

namespace eng {

/// Base of parameter records. A record is a struct per pool or class whose fields are all std::optional:
///
///     struct ShotParams : eng::Params { std::optional<double> direction; };
///     void Shot::initialize(const eng::Params* p) {
///         GameObject::initialize(p);               // x, y, rotation, group
///         if (auto* r = eng::paramsAs<ShotParams>(p)) eng::applyIf(r->direction, direction_);
///     }
///
/// initialize() runs at build and at every pool draw, so a field that is absent leaves the property as it
/// was.
struct Params {
    virtual ~Params() = default;
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> rotation;  ///< degrees
    std::optional<int> group;        ///< draw group
};

/// Assigns a present field to its property; an absent one leaves the property untouched.
template <typename T, typename U>
void applyIf(const std::optional<T>& value, U& property) {
    if (value) property = *value;
}

/// Hands a present field to a setter (for properties with side effects).
template <typename T, typename Setter>
void applyWith(const std::optional<T>& value, Setter&& setter) {
    if (value) std::forward<Setter>(setter)(*value);
}

/// The record as the class's own record type, or null when it is absent or of another type.
template <typename R>
const R* paramsAs(const Params* params) {
    return dynamic_cast<const R*>(params);
}

}  // namespace eng
