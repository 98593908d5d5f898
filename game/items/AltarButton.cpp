#include "game/items/AltarButton.hpp"

#include <utility>

#include "game/Finger.hpp"
#include "game/physics/CollisionGroups.hpp"

namespace game {

AltarButton::AltarButton(Key key, std::string name) : Thing(key, std::move(name)) {}

void AltarButton::initCollisionInfo() {
    Thing::initCollisionInfo();
    addCollisionGroup(CollisionGroups::ALTAR);
    addCollisionMask(CollisionGroups::FINGER);
    addCollisionMask(CollisionGroups::POWER_ENEMY);
    addCollisionMask(CollisionGroups::ADORNMENT);
}

void AltarButton::handleBeginContactWithFinger(Finger& finger) {
    pressed_ = true;
    finger.disableHold();
}

void AltarButton::handleEndContactWithFinger(Finger& finger) {
    pressed_ = false;
    chargeTime_ = 0;
    finger.enableHold();
}

void AltarButton::update(double dt) {
    Thing::update(dt);
    if (!pressed_ || charged_ || killed()) return;
    chargeTime_ += dt;
    if (chargeTime_ > chargeDuration) charge();
}

void AltarButton::charge() {
    if (charged_) return;
    charged_ = true;
    signalOnCharged.dispatch();
    onCharged();
}

}  // namespace game
