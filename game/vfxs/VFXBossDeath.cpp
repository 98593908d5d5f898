/*
 * Plays a boss's death as a chain of countdowns that update() works through, shock first and
 * explosions last. Each phase returns early, so the next one starts on a later update. The pause
 * is checked first because the end of the light phase sets it, which holds back the explosions
 * behind it. Without the light show, both light and pause are skipped.
 */
#include "game/vfxs/VFXBossDeath.hpp"

#include "engine/core/Random.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/vfxs/VFXCircleLightParty.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

std::shared_ptr<VFXBossDeath> VFXBossDeath::make(eng::Ref<eng::GameObject> boss, const Settings& settings) {
    return std::make_shared<VFXBossDeath>(Key{}, std::move(boss), settings)->play();
}

VFXBossDeath::VFXBossDeath(Key /*key*/, eng::Ref<eng::GameObject> boss, const Settings& settings)
    : eng::GameObject("VFXBossDeath"),
      lightDelay(settings.lightShow ? LIGHT_TIME : 0),
      leftX(settings.leftX),
      topY(settings.topY),
      width(settings.width),
      height(settings.height),
      flashScreen(settings.flashScreen),
      boss_(std::move(boss)) {
    setClassName("VFXBossDeath");
    setUpdatesOn(false);
}

std::shared_ptr<VFXBossDeath> VFXBossDeath::play() {
    setUpdatesOn(true);
    // This needs a shared_ptr to own the object already, which is why make() calls play() on the
    // finished object and the constructor does not.
    auto self = shared_from_this();
    VFXWorld::add(self);
    SoundSystemProxy::stopBGM(SHOCK_TIME);
    VFXWorld::screenFlash();
    VFXWorld::playSound("sfx_vfx_medium_explosion", SOUND_VOLUME);
    return self;
}

double VFXBossDeath::delay() const {
    return explosionDelay + lightDelay + shockDelay + 2 * betweenDeathPhasesDelay;
}

void VFXBossDeath::update(double dt) {
    // One phase per update.
    if (betweenDeathPhasesDelay > 0) {
        betweenDeathPhasesDelay -= dt;
        return;
    }
    if (shockDelay > 0) {
        shockDelay -= dt;
        if (shockDelay <= 0 && lightDelay > 0) {
            // The beams get the whole light phase as their duration: 3 s at intervals of 0.3 s, or
            // about ten beams.
            VFXCircleLightParty::make(boss_, DEATH_ANIMATION_LIGHT_BEAM_INTERVAL, lightDelay);
        }
        return;
    }
    if (lightDelay > 0) {
        lightDelay -= dt;
        if (lightDelay <= 0) {
            betweenDeathPhasesDelay = PAUSE_TIME;
            deathExplosionCount = explosionDelay;
        }
        return;
    }
    if (explosionDelay > 0) {
        explosionDelay -= dt;
        // The threshold starts at 4 and shrinks by a tenth with each explosion: 3.6, 3.24, 2.916.
        // The gaps shrink with it, from 0.4 s to 0.36 s to 0.324 s.
        if (explosionDelay < deathExplosionCount) {
            const double ex = leftX + width * eng::random01();
            const double ey = topY + height * eng::random01();
            VFXWorld::drawExplosion(ex, ey, EXPLOSION_GROUP);
            deathExplosionCount *= EXPLOSION_SPEED_UP;
        }
        if (explosionDelay <= 0) {
            if (flashScreen) VFXWorld::screenFlash(0xFFFFFF, FINAL_FLASH_TIME);
            signalOnDie.dispatch();
            kill();
        }
    }
}

}  // namespace game
