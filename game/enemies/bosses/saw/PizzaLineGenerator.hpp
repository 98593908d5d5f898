#pragma once

#include "game/enemies/generators/Generator.hpp"

namespace game::saw {

/// The saw boss's own line of pizzas: each generation an armed, pointless pizza at the generator's point,
/// drifting at a fixed velocity. Another chapter has a generator of the same name: this one lives in the saw
/// boss's namespace.
class PizzaLineGenerator final : public Generator {
  public:
    /// The first argument is the rate, in generations per second.
    PizzaLineGenerator(double timeToGenerate, double velocityX, double velocityY);

    double velocityX;
    double velocityY;

  protected:
    void generate() override;
};

}  // namespace game::saw
