#include "game/items/BossButton.hpp"

#include <algorithm>

#include "game/factories/Factories.hpp"
#include "game/factories/PoolObjectParams.hpp"

namespace game {

BossButton::BossButton(Key key) : AltarButton(key, "bossButton") {}

void BossButton::initThing() {
    AltarButton::initThing();
    chargeDuration = CHARGE_DURATION;
}

void BossButton::afterConstruct() {
    AltarButton::afterConstruct();
    setUserColor(TINT);
    setGroup(GROUP);
}

double BossButton::chargedRatio() const {
    return chargeDuration > 0 ? std::clamp(chargeTime() / chargeDuration, 0.0, 1.0) : 1;
}

void BossButton::onCharged() {
    kill();
    // It goes up in an explosion of its own.
    if (auto* pool = Factories::vfxExplosionFactory) {
        PoolObjectParams record;
        record.x = x();
        record.y = y();
        pool->get(record);
    }
    Thing::die(false);
}

}  // namespace game
