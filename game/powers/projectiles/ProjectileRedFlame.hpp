#pragma once

#include <cstdint>

#include "engine/core/Ref.hpp"
#include "game/powers/PowerProjectileFunctionFollower.hpp"

namespace game {

/// The red hold weapon's flame, held in redShotFactory: fast at first and slowing toward its reach, opaque
/// for the first half of its life and then fading; when it hits it splits into flames sideways that reach as
/// far as its life left allows and ignore what it hit.
class ProjectileRedFlame final : public PowerProjectileFunctionFollower {
  public:
    static constexpr std::uint32_t HIT_COLOR = 0xFF9C42;
    static constexpr double FPS = 24;
    static constexpr double DEFAULT_REACH = 200;
    /// Split points above the hit, one per generation beyond the first.
    static constexpr double SPLIT_STEP = 10;

    explicit ProjectileRedFlame(Key key);

    /// No exempt object and no splitting unless the record says so; the clip restarts.
    void initialize(const eng::Params* params) override;

    /// How many split points a hit makes (0 to 3).
    unsigned generationsToCreate = 0;
    /// An object the flame passes without hitting.
    eng::Ref<Thing> thingToNotHit;
    /// Seconds of life.
    double lifeSpan = 0;
    bool multiplyToRight = false;
    bool multiplyToLeft = false;
    /// The distance the path approaches; set by whoever draws the flame.
    double maxDistance = DEFAULT_REACH;

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    void handleBeginContactWithThing(Thing& thing) override;
    /// The path, the fade and the death of age.
    void followedFunction(double dt, double time, Vector2D& result) override;
    void onHitVfx(double xEnemy, double yEnemy) override;

  private:
    void split(double x, double y, double turn, Thing& hit) const;
};

}  // namespace game
