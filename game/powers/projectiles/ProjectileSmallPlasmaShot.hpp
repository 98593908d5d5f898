#pragma once

#include <memory>

#include "game/powers/PowerProjectile.hpp"

namespace game {

/// The enemies' small plasma shot that every gun sprays, held in smallPlasmaShotFactory: built at (0, 0) for
/// the pool, each draw places it from the record {x, y, direction}; it always flies at 50 px/s.
class ProjectileSmallPlasmaShot final : public PowerProjectile {
  public:
    static constexpr double SPEED = 50;
    static constexpr double RADIUS = 2.5;

    explicit ProjectileSmallPlasmaShot(Key key);

    /// Draws a shot from smallPlasmaShotFactory at world (x, y) flying in the direction (degrees, 0 down the
    /// screen, 90 left); null outside a gameplay.
    static std::shared_ptr<ProjectileSmallPlasmaShot> fire(double x, double y, double direction);

    void initialize(const eng::Params* params) override;

  protected:
    void initThing() override;
};

}  // namespace game
