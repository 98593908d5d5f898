/*
 * Turns each shot into one to three pooled bolts, reading the weapon's position and charge level
 * and drawing a fresh random offset for each bolt.
 */
#include "game/weapons/HoldBlue.hpp"

#include "engine/core/Random.hpp"
#include "game/factories/Factories.hpp"

namespace game {

HoldBlue::HoldBlue() : HoldWeapon("blue") {
    setClassName("HoldBlue");
    generationsPerSecond = SHOTS_PER_SECOND;
    chargeTime = 0;
    setLevelLengthAmount(LEVEL_LENGTH);
}

void HoldBlue::shoot(double x, double y) const {
    if (!Factories::blueShotFactory) return;
    PoolObjectParams record;
    record.x = x;
    record.y = y;
    Factories::blueShotFactory->get(record);
}

void HoldBlue::generatePower() {
    auto r = [] { return eng::random01(); };
    const double px = x(), py = y();
    if (level() >= 3) {
        // With xVariance 12 the three bolts start 0 to 9 px left, within 3 px of the centre, and
        // from 3 px left to 9 px right. Drawing x in its own statement fixes the random order as
        // x, then y.
        const double x1 = px - 0.75 * r() * xVariance;
        shoot(x1, py + (0.5 - r()) * yVariance);
        const double x2 = px + 0.5 * (0.5 - r()) * xVariance;
        shoot(x2, py + (0.5 - r()) * yVariance);
        const double x3 = px + (0.75 - r()) * xVariance;
        shoot(x3, py + (0.5 - r()) * yVariance);
    } else if (level() == 2) {
        const double x1 = px - (0.5 - r()) * xVariance;
        shoot(x1, py + (0.5 - r()) * yVariance);
        const double x2 = px + (0.5 - r()) * xVariance;
        shoot(x2, py + (0.5 - r()) * yVariance);
    } else {
        // Levels below 2, including 0, fire one bolt within 6 px of the centre.
        const double x1 = px + (0.5 - r()) * xVariance;
        shoot(x1, py + (0.5 - r()) * yVariance);
    }
}

}  // namespace game
