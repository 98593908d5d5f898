#include "game/enemies/hazards/Hazard.hpp"

#include <utility>

#include "game/Finger.hpp"

namespace game {

Hazard::Hazard(Key key, std::string name, std::shared_ptr<const eng::Params> params, Adding adding)
    : Thing(key, std::move(name), std::move(params), adding) {}

void Hazard::initCollisionInfo() {
    Thing::initCollisionInfo();
    addCollisionGroup("pEn");
    addCollisionMask("f");
}

void Hazard::handleBeginContactWithFinger(Finger& finger) {
    // No contact delay: a touch is a hit.
    finger.hit(1, 0);
}

}  // namespace game
