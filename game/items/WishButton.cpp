/*
 * Provides a button whose completed charge sets off a celebration: a flash, a cheering signal, a
 * sound and a call to the devotee. World, signals and devotee are each checked separately, so a
 * missing one drops only its own part.
 */
#include "game/items/WishButton.hpp"

#include "engine/core/Random.hpp"
#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/adornments/people/GoodDude.hpp"
#include "game/adornments/people/ObservingDude.hpp"

namespace game {

WishButton::WishButton(Key key, GoodDude* goodGuy) : AltarButton(key) {
    if (goodGuy) goodGuy_ = goodGuy->ref();
}

void WishButton::initThing() {
    AltarButton::initThing();
    setUserColor(DEFAULT_TINT);
    chargeDuration = DEFAULT_CHARGE_DURATION;
}

void WishButton::afterConstruct() {
    AltarButton::afterConstruct();
    createIcon(ICON);
}

void WishButton::onChargedVFX() {
    if (auto* world = GameplayWorld::current()) world->screenFlash(FLASH_COLOR, FLASH_DURATION);
    if (auto* signals = GameplayWorld::currentSignals()) signals->cheeringSignal.dispatch();
    // Stretches a random number from 0..1 to -1..1; 0.25, for example, becomes -0.5.
    SoundSystemProxy::playSound("sfx_cheers", CHEERS_VOLUME, eng::random01() * 2 - 1);
    if (auto* devotee = dynamic_cast<GoodDude*>(goodGuy_.get())) devotee->madeAWish();
}

}  // namespace game
