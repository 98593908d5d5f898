#include "game/items/BossButton.hpp"

#include "game/items/WishAltarBase.hpp"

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
    if (auto* mark = icon()) mark->setGroup(ICON_GROUP);
}

void BossButton::onCharged() {
    AltarButton::onCharged();
    WishAltarBase::allWishAltarsShouldDieSignal().dispatch(false);
    Thing::die(false);
}

}  // namespace game
