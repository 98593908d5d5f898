#pragma once

#include <functional>

#include "game/powers/PowerProjectileFunctionFollower.hpp"
#include "game/utils/Vector2D.hpp"

namespace game {

/// The disguised villain's gift: a shot that drifts from its shooter to a centre on the screen over about 3 s
/// and circles it until the avatar touches it. It touches nothing but the avatar and never leaves by itself.
class ProjectileCircularParty final : public PowerProjectileFunctionFollower {
  public:
    static constexpr double DRIFT_RATE = 0.3334;
    static constexpr double RADIUS_OF_DISTANCE = 0.65;

    /// The shooter's and the centre's screen points and the orbit, by name.
    struct Settings {
        double x = 0;
        double y = 0;
        double xCenter = 0;
        double yCenter = 0;
        double revolutionsPerSecond = 2;
        double radiusVariance = 0;
    };

    ProjectileCircularParty(Key key, const Settings& settings);

    void update(double dt) override;
    void destroy() override;
    double drift() const { return drift_; }
    double radius() const { return radius_; }
    const Vector2D& center() const { return center_; }

    /// Called once when the shot is removed, by any cause.
    std::function<void()> onDestroy;

  protected:
    void initThing() override;
    void initViews() override;
    void initCollisionInfo() override;
    void afterConstruct() override;
    void followedFunction(double dt, double time, Vector2D& result) override;

  private:
    double radius_ = 0;
    double targetRadius_ = 0;
    double revolutionsPerSecond_;
    double radiusVariance_;
    double drift_ = 0;
    Vector2D shooterPoint_;
    Vector2D center_;
};

}  // namespace game
