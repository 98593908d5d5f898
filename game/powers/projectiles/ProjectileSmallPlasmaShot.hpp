#pragma once

#include "game/powers/PowerProjectile.hpp"

namespace game {

/// The enemies' small plasma shot that every gun sprays, held in smallPlasmaShotFactory: built at (0, 0) for
/// the pool, each draw places it from the record {x, y, direction}; it always flies at 50 px/s.
class ProjectileSmallPlasmaShot final : public PowerProjectile {
  public:
    static constexpr double SPEED = 50;
    static constexpr double RADIUS = 2.5;

    explicit ProjectileSmallPlasmaShot(Key key);

    void initialize(const eng::Params* params) override;

  protected:
    void initThing() override;
};

}  // namespace game
