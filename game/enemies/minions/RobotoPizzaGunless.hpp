#pragma once

#include "game/enemies/minions/RobotoPizza.hpp"

namespace game {

/// A pizza robot without a gun: it walks its distances and stands, never notices anything and so never
/// flees; the avatar's touch or one hit destroys it for its points.
class RobotoPizzaGunless final : public RobotoPizza {
  public:
    explicit RobotoPizzaGunless(Key key, double distance = 60, double distanceSide = 0, bool runUp = true)
        : RobotoPizza(key, distance, distanceSide, runUp, false) {}
};

}  // namespace game
