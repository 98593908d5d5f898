#pragma once

#include <cstdint>

#include "engine/core/Ref.hpp"
#include "game/powers/PowerProjectileFunctionFollower.hpp"
#include "game/utils/Vector2D.hpp"

namespace game {

/// The green weapons' leaf, held in greenShotFactory: forward along its direction at its speed with a
/// sideways swing that dies away (a damped sine); a targeted leaf also steers its path toward the nearest
/// enemy. It dies in the hit it deals.
class ProjectileGreenLeaf final : public PowerProjectileFunctionFollower {
  public:
    static constexpr std::uint32_t HIT_COLOR = 0xDDFFDD;
    /// The swing's amplitude falls by e^(-t / SWING_DECAY).
    static constexpr double SWING_DECAY = 10;
    /// A targeted leaf goes forward this much slower.
    static constexpr double TARGETED_SLOWDOWN = 0.75;
    /// Its steering moves the path at this share of its speed.
    static constexpr double STEERING_SHARE = 0.25;
    /// How far from the leaf the homing probe looks for its target.
    static constexpr double PROBE_DISTANCE = 50;

    explicit ProjectileGreenLeaf(Key key);

    /// The record's path values, the base set-up, then charge 1 and the view along the path.
    void initialize(const eng::Params* params) override;
    /// A targeted leaf steers its path first.
    void update(double dt) override;

    /// Sideways swing in pixels.
    double xAmplitude = 0;
    /// Angular frequency of the swing, radians per second.
    double sinFrequence = 0;
    /// Forward pixels per second.
    double speed = 0;
    bool targeted = false;
    const Vector2D& steering() const { return steering_; }
    Thing* target() const { return target_.get(); }

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    void onHitVfx(double xEnemy, double yEnemy) override;
    void followedFunction(double dt, double time, Vector2D& result) override;

  private:
    Vector2D steering_{0, -1};
    eng::Ref<Thing> target_;
};

}  // namespace game
