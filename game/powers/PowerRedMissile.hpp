#pragma once

#include "engine/core/Ref.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/powers/Power.hpp"
#include "game/utils/Vector2D.hpp"

namespace game {

/// The red tap weapon's missile: kicked away from the nearest enemy, then pulled toward it like a spring
/// (it swings through and comes back); with no enemy it climbs. The first enemy or prop it touches makes it
/// burst into a red explosion. Locked to the screen.
class PowerRedMissile final : public Power {
  public:
    static constexpr double DEFAULT_MAX_VELOCITY = 200;
    static constexpr double DEFAULT_ACCELERATION = 3;
    /// The launch kick, as a share of the top speed, away from the target.
    static constexpr double KICK = -0.4;
    /// The climb without a target, times the acceleration, in px/s².
    static constexpr double CLIMB = 10;
    /// Degrees per second of random turn while it chases.
    static constexpr double SPIN = 50;

    /// World coordinates.
    /// Where it starts and how it climbs, by name.
    struct Settings {
        double x = 0;
        double y = 0;
        double maxVelocity = DEFAULT_MAX_VELOCITY;
        double acceleration = DEFAULT_ACCELERATION;
    };

    PowerRedMissile(Key key, const Settings& settings);

    void update(double dt) override;

    const Vector2D& velocity() const { return velocity_; }
    Piece* target() const { return target_.get(); }
    double maximumVelocity;
    double acceleration;

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    /// A touch of nothing (the explosion deals the damage), the explosion, the end.
    void handleBeginContactWithThing(Thing& thing) override;

  private:
    eng::Ref<Piece> target_;
    bool hasTarget_ = false;
    Vector2D velocity_;
};

}  // namespace game
