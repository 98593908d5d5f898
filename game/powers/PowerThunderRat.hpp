#pragma once

#include <cstddef>

#include "game/powers/PowerProjectile.hpp"

namespace game {

/// A spark that leaps to a point on the screen, flickers there for 0.75 s, then zig-zags down in dashes of
/// 0.05 s at 600 px/s, 20 degrees to either side of straight down in turn, resting between dashes. It hurts
/// the avatar at the avatar's next update.
class PowerThunderRat final : public PowerProjectile {
  public:
    static constexpr double TIME_INITIAL_STOP = 0.75;
    static constexpr double TIME_INITIAL_WALK = 0.25;
    static constexpr double GOING_FORWARD_SPEED = 600;
    static constexpr double TIME_WALK = 0.05;
    static constexpr double DASH_ANGLE = 20;
    static constexpr double RADIUS = 15;
    /// The world drop at the start of each dash (the screen lock puts it back the next update).
    static constexpr double DASH_DROP = 10;
    static constexpr int GROUP = 11;
    static constexpr std::uint32_t FLICKER_COLOR = 0xFFC88D;
    static constexpr double FLICKER_HALF_PERIOD = 0.05;

    /// Where it starts and where it leaps to, by name.
    struct Settings {
        /// World point.
        double x = 0;
        double y = 0;
        /// Destination on the screen.
        double xDestScreen = 0;
        double yDestScreen = 0;
        /// Rest between dashes.
        double timeStopped = 0.01;
    };

    PowerThunderRat(Key key, const Settings& settings);

    void update(double dt) override;
    bool jumping() const { return initialJumpRunning_; }
    bool dashing() const { return dashing_; }
    double countdown() const { return countdown_; }

  protected:
    void initViews() override;
    void initThing() override;
    void afterConstruct() override;

  private:
    void rest();
    void dash();

    double xDest_;
    double yDest_;
    bool initialJumpRunning_ = true;
    bool dashing_ = false;
    double countdown_ = 0;
    bool nextDashToOtherSide_ = false;
    double restTime_;
    bool hasRestedOnce_ = false;
    std::size_t idleView_ = 0;
    std::size_t movingView_ = 0;
};

}  // namespace game
