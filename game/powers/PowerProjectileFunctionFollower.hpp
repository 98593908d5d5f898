#pragma once

#include <string_view>

#include "game/powers/Power.hpp"
#include "game/utils/Vector2D.hpp"

namespace game {

/// A power that follows a path given as a function of time, turned by its direction and laid from a screen
/// origin: kinds supply the function (a damped sine, an easing curve, an orbit). It has no screen lock of its
/// own and places itself on the screen every step. Unlike a straight shot it has no guard in contacts: it
/// hits every object whose contact begins in one step.
class PowerProjectileFunctionFollower : public Power {
  public:
    /// Where it starts and which way its path turns, by name.
    struct Settings {
        double x = 0;
        double y = 0;
        /// Degrees; see `direction`.
        double direction = 0;
        Adding adding = Adding::ToState;
    };

    PowerProjectileFunctionFollower(Key key, const Settings& settings);

    // ---- hooks --------------------------------------------------------------------------------------------
    /// The origin becomes the current screen position and the path time 0.
    void initialize(const eng::Params* params) override;
    void update(double dt) override;

    // ---- queries ------------------------------------------------------------------------------------------
    double currentTime() const { return currentTime_; }

    // ---- settings -----------------------------------------------------------------------------------------
    /// Rotation of the path in degrees: at 0 the function's +y points down the screen, at 180 up.
    double direction = 0;
    /// The view turns along each step of the path (a path going up shows rotation 0).
    bool rotationFollowsMovement = false;
    /// The path's origin in screen pixels.
    double functionZeroX = 0;
    double functionZeroY = 0;

    static constexpr double DEFAULT_PATH_SPEED = 10;

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    /// Writes the path's point at the time into result; the base path runs straight at 10 px/s.
    virtual void followedFunction(double dt, double time, Vector2D& result);

  private:
    double startX_;
    double startY_;
    double startDirection_;
    double currentTime_ = 0;
    Vector2D functionResult_;
    double previousX_ = 0;
    double previousY_ = 0;
};

}  // namespace game
