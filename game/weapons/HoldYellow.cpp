/*
 * Fires bolts at a steady rate while held; the charge level decides how many leave per shot and
 * how far their starting points scatter. The inherited meter widens the scatter as it climbs, to 6
 * at charge level 3, and a release brings it back.
 */
#include "game/weapons/HoldYellow.hpp"

#include "engine/core/Random.hpp"
#include "game/factories/Factories.hpp"

namespace game {

HoldYellow::HoldYellow() : HoldWeapon("yellow") {
    setClassName("HoldYellow");
    generationsPerSecond = SHOTS_PER_SECOND;
    chargeTime = 0;
    setLevelLengthAmount(LEVEL_LENGTH);
}

void HoldYellow::chargeLevelUpEffect() {
    xVariance += SPREAD_STEP;
    yVariance += SPREAD_STEP;
}

void HoldYellow::resetMeter() {
    // The base writes charge level 1 directly, without chargeLevelUpEffect, so the spreads have to
    // be set back here.
    HoldWeapon::resetMeter();
    xVariance = BASE_SPREAD;
    yVariance = BASE_SPREAD;
}

void HoldYellow::shoot(double direction) const {
    if (!Factories::yellowShotFactory) return;
    // A fresh number in [-1, 1) for each coordinate.
    auto r = [] { return eng::random01() * 2 - 1; };
    PoolObjectParams record;
    record.x = x() + xVariance * r();
    record.y = y() + yVariance * r();
    record.direction = direction;
    Factories::yellowShotFactory->get(record);
}

void HoldYellow::generatePower() {
    shoot(180);
    if (level() >= 3) {
        shoot(LEFT);
        shoot(RIGHT);
    } else if (level() == 2) {
        ++distributorInt;
        shoot(distributorInt % 2 == 0 ? LEFT : RIGHT);
    }
}

}  // namespace game
