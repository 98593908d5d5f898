/*
 * Fires pooled flames whose number, spacing and sideways splitting follow the charge level, then
 * sets each flame's reach from that same level.
 */
#include "game/weapons/HoldRed.hpp"

#include "game/factories/Factories.hpp"
#include "game/powers/projectiles/ProjectileRedFlame.hpp"

namespace game {

HoldRed::HoldRed() : HoldWeapon("red") {
    setClassName("HoldRed");
    generationsPerSecond = SHOTS_PER_SECOND;
    chargeTime = 0;
    setLevelLengthAmount(LEVEL_LENGTH);
}

void HoldRed::resetMeter() {
    HoldWeapon::resetMeter();
    // Set after the base reset, so this rate is the one that stands.
    generationsPerSecond = SHOTS_PER_SECOND;
}

void HoldRed::shoot(double px, bool toRight, bool toLeft) const {
    if (!Factories::redShotFactory) return;
    PoolObjectParams record;
    record.x = px;
    record.y = y();
    record.direction = 180;
    record.generationsToCreate = 1;
    record.lifeSpan = FLAME_LIFE;
    record.multiplyToRight = toRight;
    record.multiplyToLeft = toLeft;
    // The reach is set on the flame after the pool hands it out, and only if one came back.
    if (auto flame = Factories::redShotFactory->getAs<ProjectileRedFlame>(record))
        flame->maxDistance = BASE_REACH + REACH_PER_LEVEL * level();
}

void HoldRed::generatePower() {
    const double px = x();
    if (level() > 2) {
        // The outer flames split only outward and the middle one not at all; a lone flame splits
        // both ways.
        shoot(px - 10, false, true);
        shoot(px, false, false);
        shoot(px + 10, true, false);
    } else if (level() == 2) {
        shoot(px - 5, false, true);
        shoot(px + 5, true, false);
    } else {
        shoot(px, true, true);
    }
}

}  // namespace game
