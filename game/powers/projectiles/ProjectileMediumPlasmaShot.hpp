#pragma once

#include "game/powers/PowerProjectile.hpp"

namespace game {

/// The medium plasma shot of mole holes and bosses: 120 px/s along its direction, in screen space.
class ProjectileMediumPlasmaShot final : public PowerProjectile {
  public:
    static constexpr double SPEED = 120;

    ProjectileMediumPlasmaShot(Key key, double x, double y, double direction = 0);

    void initialize(const eng::Params* params) override;

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;

  private:
    double startDirection_;
};

}  // namespace game
