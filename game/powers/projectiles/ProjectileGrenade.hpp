#pragma once

#include "game/powers/PowerProjectile.hpp"

namespace game {

/// A bomb lobbed at a point: it flies there in screen space, swelling to full size at mid-throw while its
/// shadow drops away and comes back, and bursts into a one-square explosion wherever it dies (at the end of
/// the throw, on a prop or button on the way, in the avatar's hit).
class ProjectileGrenade final : public PowerProjectile {
  public:
    static constexpr double BASE_SPEED = 50;
    static constexpr double MAX_HEIGHT = 40;
    static constexpr double SHADOW_SCALE = 0.9;

    /// World points of the throw and of its target, by name.
    struct Settings {
        double x = 0;
        double y = 0;
        double targetX = 0;
        double targetY = 0;
    };

    ProjectileGrenade(Key key, const Settings& settings);

    void initialize(const eng::Params* params) override;
    void update(double dt) override;
    /// Adds to the flight speed.
    void setBaseSpeed(double extra);
    double throwDistance() const { return throwDistance_; }
    double distanceMoved() const { return distanceMoved_; }
    /// The world point it is thrown at.
    double targetX() const { return targetX_; }
    double targetY() const { return targetY_; }

  protected:
    void initViews() override;
    void initThing() override;
    void afterConstruct() override;
    void explode() override;

  private:
    double targetX_;
    double targetY_;
    double throwDistance_ = 0;
    double distanceMoved_ = 0;
};

}  // namespace game
