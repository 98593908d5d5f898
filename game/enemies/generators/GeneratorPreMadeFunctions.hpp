#pragma once

#include <vector>

#include "engine/framework/ClassRef.hpp"
#include "game/enemies/generators/Generator.hpp"

namespace game {

/// Ready-made generation functions.
class GeneratorPreMadeFunctions final {
  public:
    GeneratorPreMadeFunctions() = delete;

    /// Sends a non-sprinting altar from (x, y) to the target carrying a button with an item of a class drawn
    /// from the list (charge time 1 s); -1 keeps the altar's own speeds.
    static Generator::GenerationFunction functionGenerateRandomAltars(std::vector<eng::ClassRef> itemClasses,
                                                                      double targetX, double targetY,
                                                                      double velocityUnpressed = -1,
                                                                      double velocityPressed = -1);
};

}  // namespace game
