/*
 * Turns the base generator's ticks into robots: the constructor hands it the rate with no
 * callback, and generate() overrides what a tick does.
 */
#include "game/levels/ruins/PizzaGenerator.hpp"

#include "game/Thing.hpp"
#include "game/enemies/minions/RobotoPizzaPointless.hpp"
#include "game/enemies/minions/RobotoPizzaPointlessGun.hpp"

namespace game::ruins {

PizzaGenerator::PizzaGenerator(const Settings& settings)
    : Generator(settings.timeToGenerate, nullptr), settings_(settings) {
    setClassName("PizzaGenerator");
}

void PizzaGenerator::generate() {
    // The armed kind alone takes the breakable setting.
    if (withWeapon)
        Thing::create<RobotoPizzaPointlessGun>(settings_.velocityX, settings_.velocityY, settings_.breakable)
            ->setPosition(x, y);
    else
        Thing::create<RobotoPizzaPointless>(settings_.velocityX, settings_.velocityY)->setPosition(x, y);
    withWeapon = !withWeapon;
}

}  // namespace game::ruins
