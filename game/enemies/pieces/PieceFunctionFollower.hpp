#pragma once

#include <memory>
#include <string>

#include "game/enemies/pieces/Piece.hpp"
#include "game/utils/Vector2D.hpp"

namespace game {

/// A piece whose screen position is a function of time, measured from its starting point on the screen and
/// turned by its direction (degrees, 0 down the screen, 90 to the left). The base function falls 10 px/s
/// along the direction; kinds override followedFunction.
class PieceFunctionFollower : public Piece {
  public:
    static constexpr double BASE_FALL_SPEED = 10;

    /// Where the function starts and how it runs, by name.
    struct Settings {
        /// The start, on the screen.
        double x = 0;
        double y = 0;
        /// The function's frame is turned by this many degrees.
        double startDir = 0;
        /// Seconds along the function at the start.
        double startTime = 0;
    };

    PieceFunctionFollower(Key key, const Settings& settings, std::string name = "functionProjectile");

    void update(double dt) override;

    /// Seconds along the function: the start time plus the time updated since.
    double currentTime() const { return currentTime_; }
    double direction() const { return direction_; }
    double functionZeroX() const { return functionZeroX_; }
    double functionZeroY() const { return functionZeroY_; }
    const Vector2D& functionCurrent() const { return functionResult_; }

    /// The piece turns to face its direction of motion (kinds set it in initThing).
    bool rotationFollowsMovement = false;

  protected:
    void afterConstruct() override;
    /// The function's value at time, in the function's own frame (before turning), into result.
    virtual void followedFunction(double dt, double time, Vector2D& result);

    double functionZeroX_ = 0;
    double functionZeroY_ = 0;
    double direction_ = 0;

  private:
    double startX_;
    double startY_;
    double currentTime_ = 0;
    double xBefore_ = 0;
    double yBefore_ = 0;
    Vector2D functionResult_;
};

}  // namespace game
