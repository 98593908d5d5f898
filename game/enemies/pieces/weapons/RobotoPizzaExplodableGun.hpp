#pragma once

#include "game/enemies/pieces/weapons/RobotoPizzaGun.hpp"

namespace game {

/// The nose gun that blows itself up once it comes more than 100 px down the view, leaving its robot
/// unarmed; it pays nothing.
class RobotoPizzaExplodableGun final : public RobotoPizzaGun {
  public:
    /// Screen pixels from the top of the view.
    static constexpr double EXPLODE_LINE = 100;

    explicit RobotoPizzaExplodableGun(Key key) : RobotoPizzaGun(key) {}

    void update(double dt) override;
};

}  // namespace game
