/*
 * Checks that each named easing curve gives hand-computed values, and that a curve built by name
 * or by enum value is the same function. One table drives the main test, and each row is sampled
 * at four progress points. A second test covers construction without a curve, where linear is the
 * fallback, and bad names, which throw an error quoting the name.
 */
#include "engine/anim/Transition.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using eng::Ease;
using eng::Transition;

struct Row {
    const char* name;
    Ease ease;
    // Expected output at progress 0, 0.25, 0.5 and 1. Compound rows follow from the simple ones:
    // easeOutIn at 0.25 is easeOut(0.5) / 2 = 0.875 / 2 = 0.4375.
    double at0, at25, at50, at100;
};

// Worked out by hand from the curve definitions (back s = 1.70158; bounce 7.5625 / 2.75; elastic period 0.3).
constexpr Row kRows[] = {
    {"linear", Ease::Linear, 0, 0.25, 0.5, 1},
    {"easeIn", Ease::In, 0, 0.015625, 0.125, 1},
    {"easeOut", Ease::Out, 0, 0.578125, 0.875, 1},
    {"easeInOut", Ease::InOut, 0, 0.0625, 0.5, 1},
    {"easeOutIn", Ease::OutIn, 0, 0.4375, 0.5, 1},
    {"easeInBack", Ease::InBack, 0, -0.0641365625, -0.0876975, 1},
    {"easeOutBack", Ease::OutBack, 0, 0.8174096875, 1.0876975, 1},
    {"easeInOutBack", Ease::InOutBack, 0, -0.04384875, 0.5, 1},
    {"easeOutInBack", Ease::OutInBack, 0, 0.54384875, 0.5, 1},
    {"easeInElastic", Ease::InElastic, 0, -0.005524271728019903, -0.015625, 1},
    {"easeOutElastic", Ease::OutElastic, 0, 0.9116116523516816, 1.015625, 1},
    {"easeInOutElastic", Ease::InOutElastic, 0, -0.0078125, 0.5, 1},
    {"easeOutInElastic", Ease::OutInElastic, 0, 0.5078125, 0.5, 1},
    {"easeInBounce", Ease::InBounce, 0, 0.02734375, 0.234375, 1},
    {"easeOutBounce", Ease::OutBounce, 0, 0.47265625, 0.765625, 1},
    {"easeInOutBounce", Ease::InOutBounce, 0, 0.1171875, 0.5, 1},
    {"easeOutInBounce", Ease::OutInBounce, 0, 0.3828125, 0.5, 1},
};

TEST(Transition, EveryCurveByNameAndByEaseMatchesHandValues) {
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        const Transition byName(row.name);
        const Transition byEase(row.ease);
        // Both constructors must yield the same function pointer, so sampling byName below covers
        // byEase too.
        EXPECT_EQ(byName.function(), byEase.function());
        EXPECT_EQ(Transition::nameOf(row.ease), row.name);
        EXPECT_NEAR(byName(0.0), row.at0, 1e-12);
        EXPECT_NEAR(byName(0.25), row.at25, 1e-12);
        EXPECT_NEAR(byName(0.5), row.at50, 1e-12);
        EXPECT_NEAR(byName(1.0), row.at100, 1e-12);
    }
}

TEST(Transition, DefaultIsLinearAndUnknownNamesThrowNamingThem) {
    EXPECT_EQ(Transition().function(), &Transition::linear);
    // The cast gives the null the function-pointer type, so this reaches the Fn constructor rather
    // than one taking a name.
    EXPECT_EQ(Transition(static_cast<Transition::Fn>(nullptr)).function(), &Transition::linear);
    try {
        Transition bad("easeSideways");
        FAIL() << "no throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("easeSideways"), std::string::npos);
    }
    EXPECT_THROW(Transition::byName("EaseIn"), std::invalid_argument);  // names are case-sensitive
}

}  // namespace
