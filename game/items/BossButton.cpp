/*
 * Sets up a button with its own tint, icon and longer charge, whose completion also ends the wish
 * altars.
 */
#include "game/items/BossButton.hpp"

#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"

namespace game {

BossButton::BossButton(Key key) : AltarButton(key) {}

void BossButton::initThing() {
    AltarButton::initThing();
    setUserColor(TINT);
    chargeDuration = CHARGE_DURATION;
}

void BossButton::afterConstruct() {
    AltarButton::afterConstruct();
    createIcon(ICON);
    setGroup(GROUP);
    // The icon exists only after createIcon, and its group is one above the pad's.
    if (auto* mark = icon()) mark->setGroup(ICON_GROUP);
}

void BossButton::onCharged() {
    AltarButton::onCharged();
    // The false arrives in each listening wish altar as die(false), so without reward. Outside a
    // gameplay the broadcast is skipped.
    if (auto* signals = GameplayWorld::currentSignals())
        signals->allWishAltarsShouldDieSignal.dispatch(false);
    Thing::die(false);
}

}  // namespace game
