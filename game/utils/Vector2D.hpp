#pragma once

namespace game {

/// A 2D point or vector in pixels (y grows downwards), with distances and a fast angle in degrees.
class Vector2D final {
  public:
    /// The angle constant of the fast angle: a little less than pi / 4, kept as the game has it.
    static constexpr double QUARTER_PI = 0.7853981625;
    /// Radians to degrees as the fast angle converts them: a little more than 180 / pi.
    static constexpr double RAD_TO_DEG = 57.2957796;

    /// Horizontal coordinate.
    double x = 0;
    /// Vertical coordinate, growing downwards.
    double y = 0;

    /// The point (0, 0).
    constexpr Vector2D() = default;
    /// The point (X, 0); explicit so that a lone number never turns into a point unnoticed.
    constexpr explicit Vector2D(double X) : x(X) {}
    /// The point (X, Y).
    constexpr Vector2D(double X, double Y) : x(X), y(Y) {}

    /// Euclidean distance between (x1, y1) and (x2, y2).
    static double distanceBetweenPairOfNumbers(double x1, double y1, double x2, double y2);
    /// Squared distance between (x1, y1) and (x2, y2).
    static double distanceBetweenPairOfNumbersSquared(double x1, double y1, double x2, double y2);
    /// The fast angle from (x1, y1) to (x2, y2) in degrees: 0 up, 90 right, -90 left, about 180 down.
    static double getAngleValue(double x1, double y1, double x2, double y2);

    /// Distance from this point to v.
    double distance(const Vector2D& v) const;
    /// Squared distance from this point to v.
    double distanceSquared(const Vector2D& v) const;
    /// Magnitude.
    double length() const;
    /// Squared magnitude.
    double squaredLength() const { return x * x + y * y; }
    /// Scales to magnitude abs(n) on the same line (negative n reverses it); a zero vector stays zero.
    void setLength(double n);
    /// Pushes the vector by force away from the heading `direction` (radians, from +x toward +y).
    void accelerate(double force, double direction);
    /// A copy.
    Vector2D cloneVector2D() const { return *this; }
    /// Takes both coordinates of another point.
    void copyFrom(const Vector2D& v) { *this = v; }
    /// The fast angle from this point to (relationToX, relationToY), in degrees.
    double getAngle(double relationToX, double relationToY) const;

    /// Exact comparison of both coordinates.
    bool operator==(const Vector2D&) const = default;
};

}  // namespace game
