/*
 * Fires pooled leaves from the weapon's position, a straight pair per shot plus wavy ones that
 * depend on the charge level.
 */
#include "game/weapons/HoldGreen.hpp"

#include "game/factories/Factories.hpp"

namespace game {

HoldGreen::HoldGreen() : HoldWeapon("") {
    setClassName("HoldGreen");
    generationsPerSecond = SHOTS_PER_SECOND;
    chargeTime = 0;
    setLevelLengthAmount(LEVEL_LENGTH);
}

void HoldGreen::shoot(double direction, double amplitude, double frequency) const {
    if (!Factories::greenShotFactory) return;
    PoolObjectParams record;
    record.x = x();
    record.y = y();
    record.direction = direction;
    record.xAmplitude = amplitude;
    record.sinFrequence = frequency;
    record.speed = LEAF_SPEED;
    record.targeted = false;
    Factories::greenShotFactory->get(record);
}

void HoldGreen::generatePower() {
    // Unlike the levels above it, level 0 fires nothing.
    if (level() <= 0) return;
    shoot(LEFT, 0, 0);
    shoot(RIGHT, 0, 0);
    if (level() == 2) {
        // The flag starts false, so the first wavy leaf goes RIGHT, the next LEFT, and so on. It
        // flips only at level 2 and keeps its value through other levels.
        if (side)
            shoot(LEFT, WAVE_AMPLITUDE, WAVE_FREQUENCY);
        else
            shoot(RIGHT, -WAVE_AMPLITUDE, WAVE_FREQUENCY);
        side = !side;
    } else if (level() >= 3) {
        shoot(LEFT, WAVE_AMPLITUDE, WAVE_FREQUENCY);
        shoot(RIGHT, -WAVE_AMPLITUDE, WAVE_FREQUENCY);
    }
}

}  // namespace game
