/*
 * Creates one pizza at the generator's point per generation; the velocity is read each time, so
 * changing it affects later pizzas only.
 */
#include "game/enemies/bosses/saw/PizzaLineGenerator.hpp"

#include "game/Thing.hpp"
#include "game/enemies/minions/RobotoPizzaPointlessGun.hpp"

namespace game::saw {

PizzaLineGenerator::PizzaLineGenerator(double timeToGenerate, double velocityX, double velocityY)
    : Generator(timeToGenerate, {}), velocityX(velocityX), velocityY(velocityY) {}

void PizzaLineGenerator::generate() {
    Thing::create<RobotoPizzaPointlessGun>(velocityX, velocityY, false)->setPosition(x, y);
}

}  // namespace game::saw
