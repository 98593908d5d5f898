#pragma once

#include "game/enemies/minions/RobotoConveyer.hpp"

namespace game {

/// A carrier of one slot that glides from screen (x, y) to (toX, toY) in tweenTime seconds
/// and hovers there; the script mounts its riders.
class RobotoConveyer1x1 final : public RobotoConveyer {
  public:
    explicit RobotoConveyer1x1(Key key, double x = 0, double y = 0, double toX = 0, double toY = 0,
                               double tweenTime = 1);
};

}  // namespace game
