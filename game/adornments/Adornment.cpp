#include "game/adornments/Adornment.hpp"

#include <optional>
#include <utility>

#include "engine/framework/State.hpp"
#include "game/Finger.hpp"
#include "game/RenderOrderGroup.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/physics/CollisionGroups.hpp"

namespace game {

Adornment::Adornment(Key key, double x, double y, std::string name)
    : Thing(key, std::move(name)), startX_(x), startY_(y), placed_(true) {}

Adornment::Adornment(Key key, std::string name, std::shared_ptr<const eng::Params> params, Adding adding)
    : Thing(key, std::move(name), std::move(params), adding) {}

void Adornment::initThing() {
    Thing::initThing();
    setGroup(RenderOrderGroup::BACKMOST_GROUND_OBJECT);
}

void Adornment::initCollisionInfo() {
    Thing::initCollisionInfo();
    addCollisionGroup(CollisionGroups::ADORNMENT);
    addCollisionMask(CollisionGroups::FINGER);
    addCollisionMask(CollisionGroups::POWER_ALLY);
    addCollisionMask(CollisionGroups::POWER_ENEMY);
    addCollisionMask(CollisionGroups::PIECE);
}

void Adornment::afterConstruct() {
    Thing::afterConstruct();
    if (placed_) setPosition(startX_, startY_);
}

void Adornment::update(double dt) {
    Thing::update(dt);
}

void Adornment::handleBeginContactWithFinger(Finger& finger) {
    touchingFinger_ = finger.ref();
    finger.disableHold();
}

void Adornment::handleEndContactWithFinger(Finger& finger) {
    touchingFinger_.reset();
    finger.enableHold();
}

void Adornment::destroy() {
    // The physics layer tells only the avatar's body that the contact ended with ours: the prop ends it, with
    // the plain prop rule alone (a removal is no lifted finger).
    // Not while the whole state goes.
    auto* finger = dynamic_cast<Finger*>(touchingFinger_.get());
    if (finger && finger->state() && !finger->state()->isLeft())
        Adornment::handleEndContactWithFinger(*finger);
    Thing::destroy();
}

void Adornment::playSoundHere(const std::string& name) const {
    SoundSystemProxy::playSound(name, std::nullopt, x() / StageSize::WIDTH * 2 - 1);
}

}  // namespace game
