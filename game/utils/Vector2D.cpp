/*
 * Does plain vector arithmetic and a fast angle that replaces the arctangent with a ratio. The
 * distance and length methods take the root of their squared forms, which serve alone where only a
 * comparison is needed.
 */
#include "game/utils/Vector2D.hpp"

#include <cmath>

namespace game {

double Vector2D::distanceBetweenPairOfNumbers(double x1, double y1, double x2, double y2) {
    return std::sqrt(distanceBetweenPairOfNumbersSquared(x1, y1, x2, y2));
}

double Vector2D::distanceBetweenPairOfNumbersSquared(double x1, double y1, double x2, double y2) {
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    return dx * dx + dy * dy;
}

double Vector2D::getAngleValue(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // Two equal points have no direction, and the ratio below would be 0 / 0.
    if (dx == 0 && dy == 0) return 0;
    const double q = QUARTER_PI;
    const double a = std::abs(dy);
    // The ratio runs from 1 to -1 across each quarter turn. For dx = 1, dy = 0 theta is 0 and the
    // result 90; for dx = dy = 1 it is q, giving 135.
    double theta = dx >= 0 ? q - q * ((dx - a) / (dx + a)) : 3 * q - q * ((dx + a) / (a - dx));
    if (dy < 0) theta = -theta;
    const double d = theta * RAD_TO_DEG;
    return d > 90 ? d - 270 : d + 90;
}

double Vector2D::distance(const Vector2D& v) const {
    return std::sqrt(distanceSquared(v));
}

double Vector2D::distanceSquared(const Vector2D& v) const {
    return distanceBetweenPairOfNumbersSquared(v.x, v.y, x, y);
}

double Vector2D::length() const {
    return std::sqrt(squaredLength());
}

void Vector2D::setLength(double n) {
    const double len = length();
    // A zero vector has no line to keep: it stays zero rather than turning into NaN.
    if (len == 0) return;
    // (3, 4) set to length 10 has k = 2 and becomes (6, 8).
    const double k = n / len;
    x *= k;
    y *= k;
}

// The minus signs make it a push backwards: force 5 at direction 0 adds (-5, 0).
void Vector2D::accelerate(double force, double direction) {
    x += force * -std::cos(direction);
    y += force * -std::sin(direction);
}

double Vector2D::getAngle(double relationToX, double relationToY) const {
    return getAngleValue(x, y, relationToX, relationToY);
}

}  // namespace game
