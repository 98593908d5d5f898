#pragma once

#include "game/enemies/generators/Generator.hpp"

namespace game::forest {

/// The Forest's pizza line: at its rate it sends a drifting pizza from its point, unarmed and armed (with a
/// breakable gun) in turn, the first unarmed; none gives points or holds a burst. Its death clears the
/// field: every enemy piece in the game dies without reward, the drifting pizzas with it.
class PizzaLineGenerator final : public Generator {
  public:
    PizzaLineGenerator(double rate, double velocityX, double velocityY);

    /// The base death (the generator goes), then everyone-should-die.
    void die() override;

    double velocityX;
    double velocityY;
    /// Whether the next pizza is armed.
    bool withWeapon = false;

  protected:
    void generate() override;
};

}  // namespace game::forest
