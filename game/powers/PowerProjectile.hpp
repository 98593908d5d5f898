#pragma once

#include <memory>
#include <string_view>

#include "game/powers/Power.hpp"

namespace game {

class VFX;

/// A power that flies straight (or on a curve, with a turn rate) at a speed and direction in screen space,
/// with an optional life span and a death hook. Built for pools: initialize resets what a shot needs and
/// takes the rest from the record. Directions in degrees: 0 down the screen, 90 left, 180 up, 270 right.
class PowerProjectile : public Power {
  public:
    PowerProjectile(Key key, double x, double y, double collisionRadius = 10,
                    Adding adding = Adding::ToState);

    // ---- hooks --------------------------------------------------------------------------------------------
    /// Resets the heading, turn, accelerations, life span and age; the record's fields, then the screen lock
    /// at the resulting screen position.
    void initialize(const eng::Params* params) override;
    void update(double dt) override;
    /// The Power death, then the fly effect ends gracefully, then explode().
    void die(bool reward) override;
    void destroy() override;

    // ---- queries ------------------------------------------------------------------------------------------
    double timeSinceBorn() const { return timeSinceBorn_; }
    const std::shared_ptr<VFX>& vfxFly() const { return vfxFly_; }

    // ---- actions ------------------------------------------------------------------------------------------
    /// Keeps the effect, which travels with the shot, and starts it.
    void setVfxFly(std::shared_ptr<VFX> effect);

    // ---- settings -----------------------------------------------------------------------------------------
    /// Pixels per second; initialize leaves it as it was.
    double speed = 0;
    /// Heading in degrees.
    double direction = 0;
    /// Degrees per second.
    double directionSpeed = 0;
    double directionAcceleration = 0;
    double speedAcceleration = 0;
    /// Seconds of life; 0 is no limit.
    double lifeSpan = 0;
    /// The view's rotation equals the heading; initialize leaves it as it was.
    bool rotationFollowsMovement = false;

    static constexpr double DEFAULT_ROTATION = 180;
    static constexpr std::string_view DEFAULT_BODY = "pe_projectile_small_plasma_shot";
    static constexpr std::string_view DEFAULT_CLIP = "img_projectile_small_plasma_shot";

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    /// Only while the shot is not killed: one that died in a contact hits nothing more in that step.
    void handleBeginContactWithThing(Thing& thing) override;
    /// What the shot leaves when it dies (nothing here).
    virtual void explode() {}

  private:
    double timeSinceBorn_ = 0;
    std::shared_ptr<VFX> vfxFly_;
};

}  // namespace game
