/*
 * Checks the vector type's fast heading against the true arctangent, then its distances, scaling,
 * acceleration and copying. The heading is in degrees, 0 up and clockwise on a screen whose y
 * points down, and is a cheap approximation that may be about four degrees off. `trueAngle` and
 * `wrapped` give the reference value and the shortest difference to it.
 */
#include "game/utils/Vector2D.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <type_traits>

namespace {

using game::Vector2D;

// The true heading from (0, 0) to (dx, dy) on the fast angle's scale: 0 up, 90 right, y down.
double trueAngle(double dx, double dy) {
    // Passing dx first and -dy second turns the usual angle so that up is 0: (1, 0) gives 90 and
    // (0, 1) gives 180.
    return std::atan2(dx, -dy) * 180 / std::numbers::pi;
}

// Brings a difference into (-180, 180]. A fast angle of -179.9 against a true 180 differs by
// -359.9, which becomes 0.1.
double wrapped(double degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees <= -180) degrees += 360;
    return degrees;
}

TEST(Vector2DAngle, HeadingsFromTheText) {
    // The expected values are those of the approximation: the true heading to (1, 2) is about
    // 153.4, not 150. (5, 10) gives the same result, as the distance plays no part.
    const struct {
        double x, y, expected, tolerance;
    } cases[] = {
        {1, 0, 90, 0},  // exactly
        {1, -1, 45, 1e-6},   {-1, -1, -45, 1e-6}, {1, 1, 135, 1e-6},
        {-1, 1, -135, 1e-6}, {1, 2, 150, 1e-6},   {5, 10, 150, 1e-6},
    };
    const Vector2D origin;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "to (" << c.x << ", " << c.y << ")");
        EXPECT_NEAR(origin.getAngle(c.x, c.y), c.expected, c.tolerance);
    }
    // A point has no heading to itself; the result is defined as 0.
    EXPECT_EQ(origin.getAngle(0, 0), 0);
    EXPECT_EQ(Vector2D(3, -7).getAngle(3, -7), 0);
    // The two constants put the straight headings a hair off their multiples of 90.
    const double up = origin.getAngle(0, -1);
    EXPECT_LT(up, 0);
    EXPECT_GT(up, -1e-6);
    const double left = origin.getAngle(-1, 0);
    EXPECT_GT(left, -90);
    EXPECT_LT(left, -90 + 1e-6);
    const double down = origin.getAngle(0, 1);
    // Straight down comes out next to -180 and not 180, so code comparing headings must allow for
    // the jump there.
    EXPECT_GT(down, -180);
    EXPECT_LT(down, -180 + 1e-6);
}

TEST(Vector2DAngle, FollowsTheArctangentWithinItsError) {
    double worst = 0;
    // 7200 steps of 0.05 degrees make one full turn. The start point is off the origin, so the
    // subtraction is tested too.
    for (int i = 0; i < 7200; ++i) {
        const double heading = i * 0.05;  // degrees, 0 up, clockwise on screen
        const double rad = heading * std::numbers::pi / 180;
        const double dx = 37 * std::sin(rad);
        const double dy = -37 * std::cos(rad);
        const double fast = Vector2D::getAngleValue(10, 20, 10 + dx, 20 + dy);
        ASSERT_GT(fast, -180);
        ASSERT_LE(fast, 180);
        const double error = std::abs(wrapped(fast - trueAngle(dx, dy)));
        ASSERT_LE(error, 4.075) << "heading " << heading;
        // 900 steps are 45 degrees, where the approximation meets the true angle.
        if (i % 900 == 0) {  // multiples of 45
            EXPECT_LT(error, 1e-6) << "heading " << heading;
        }
        worst = std::max(worst, error);
    }
    // A linear approximation, not the arctangent itself.
    EXPECT_GT(worst, 4.0);
}

TEST(Vector2DAngle, StaticAndMemberAgree) {
    const double points[][4] = {{0, 0, 1, 2}, {-3, 5, 8, -1}, {2.5, 2.5, 2.5, -9}, {4, 4, -4, 4}};
    for (const auto& p : points) {
        EXPECT_EQ(Vector2D::getAngleValue(p[0], p[1], p[2], p[3]), Vector2D(p[0], p[1]).getAngle(p[2], p[3]));
    }
}

TEST(Vector2D, Distances) {
    // The distances here come from 3-4-5 triangles, so the roots are whole numbers and exact
    // comparison holds.
    EXPECT_EQ(Vector2D::distanceBetweenPairOfNumbers(1, 2, 4, 6), 5);
    EXPECT_EQ(Vector2D::distanceBetweenPairOfNumbersSquared(1, 2, 4, 6), 25);
    EXPECT_EQ(Vector2D(1, 2).distance(Vector2D(-2, -2)), 5);
    EXPECT_EQ(Vector2D(1, 2).distanceSquared(Vector2D(-2, -2)), 25);
    EXPECT_EQ(Vector2D(3, -4).length(), 5);
    EXPECT_EQ(Vector2D(3, -4).squaredLength(), 25);
}

TEST(Vector2D, SetLength) {
    const struct {
        Vector2D from;
        double length;
        Vector2D expected;
    } cases[] = {
        {{3, 4}, 10, {6, 8}},  {{3, 4}, -5, {-3, -4}}, {{3, 4}, 0, {0, 0}},
        {{0, -2}, 7, {0, -7}}, {{0, 0}, 5, {0, 0}},    {{0, 0}, -5, {0, 0}},  // a zero vector stays zero
    };
    for (const auto& c : cases) {
        Vector2D v = c.from;
        // A negative length turns the vector round: (3, 4) has the direction (0.6, 0.8), and times
        // -5 that is (-3, -4).
        v.setLength(c.length);
        EXPECT_NEAR(v.x, c.expected.x, 1e-12);
        EXPECT_NEAR(v.y, c.expected.y, 1e-12);
    }
}

TEST(Vector2D, AccelerateAwayFromTheHeading) {
    Vector2D v;
    v.accelerate(2, 0);
    EXPECT_EQ(v, Vector2D(-2, 0));
    Vector2D w(1, 1);
    // The angle is in radians, unlike the headings above, and the push is subtracted: y goes from
    // 1 to 1 - 2 = -1. The cosine of the rounded pi / 2 is not exactly zero, hence the tolerance.
    w.accelerate(2, std::numbers::pi / 2);
    EXPECT_NEAR(w.x, 1, 1e-12);
    EXPECT_NEAR(w.y, -1, 1e-12);
}

TEST(Vector2D, CopiesAreIndependent) {
    Vector2D a(1, 2);
    Vector2D b = a.cloneVector2D();
    b.x = 9;
    EXPECT_EQ(a, Vector2D(1, 2));
    EXPECT_EQ(b, Vector2D(9, 2));
    Vector2D c;
    c.copyFrom(a);
    EXPECT_EQ(c, a);
    EXPECT_EQ(Vector2D(), Vector2D(0, 0));
    EXPECT_EQ(Vector2D(4), Vector2D(4, 0));
    // A lone number must not turn into a vector unnoticed; the constructor has to be named, as in
    // the line before.
    static_assert(!std::is_convertible_v<double, Vector2D>);
}

}  // namespace
