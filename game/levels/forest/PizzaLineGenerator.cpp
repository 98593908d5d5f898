/*
 * A Generator that leaves the timing to its base: generate makes one pizza at the generator's
 * point and flips withWeapon for the next, while die passes the clearing of the field to the
 * current world's signals.
 */
#include "game/levels/forest/PizzaLineGenerator.hpp"

#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/Thing.hpp"
#include "game/enemies/minions/RobotoPizzaPointless.hpp"
#include "game/enemies/minions/RobotoPizzaPointlessGun.hpp"

namespace game::forest {

PizzaLineGenerator::PizzaLineGenerator(double rate, double velocityX, double velocityY)
    : Generator(rate, {}), velocityX(velocityX), velocityY(velocityY) {
    setClassName("PizzaLineGenerator");
}

void PizzaLineGenerator::generate() {
    if (withWeapon)
        Thing::create<RobotoPizzaPointlessGun>(velocityX, velocityY, true)->setPosition(x, y);
    else
        Thing::create<RobotoPizzaPointless>(velocityX, velocityY)->setPosition(x, y);
    withWeapon = !withWeapon;
}

void PizzaLineGenerator::die() {
    Generator::die();
    // With no current signals the generator still dies, and nothing is cleared.
    if (auto* signals = GameplayWorld::currentSignals()) signals->clearTheField();
}

}  // namespace game::forest
