#pragma once

#include <vector>

#include "game/enemies/minions/Robotocopter.hpp"

namespace game {

/// The same copter with a gun.
class RobotocopterGunner final : public Robotocopter {
  public:
    RobotocopterGunner(Key key, std::vector<Vector2D> trail, double velocity = 100);
};

}  // namespace game
