/*
 * Spins a blade and settles what its touch does. Each kind hands its body, clip and speed to the
 * constructor, and the init steps apply them later. The speed also decides whether the saw is
 * updated at all, so every change goes through storeRotationSpeed(). Contacts are judged once,
 * when they begin.
 */
#include "game/enemies/bosses/saw/DaddySaw.hpp"

#include <utility>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/enemies/bosses/saw/DaddySawSafeGround.hpp"
#include "game/physics/CollisionGroups.hpp"

namespace game {

DaddySaw::DaddySaw(Key key, double rotationSpeed, std::string peName, std::string clip, double fps)
    : Piece(key, NAME),
      rotationSpeed_(rotationSpeed),
      peName_(std::move(peName)),
      clip_(std::move(clip)),
      fps_(fps) {}

void DaddySaw::initThing() {
    Piece::initThing();
    setPeName(peName_);
}

void DaddySaw::initCollisionInfo() {
    // Not the piece's categories: a saw is met by pieces and the avatar only.
    Thing::initCollisionInfo();
    addCollisionGroup(CollisionGroups::ADORNMENT);
    addCollisionMask(CollisionGroups::PIECE);
    addCollisionMask(CollisionGroups::FINGER);
}

void DaddySaw::initViews() {
    Piece::initViews();
    addView(FingerAssets::getImageOrClip(clip_, fps_));
}

void DaddySaw::afterConstruct() {
    Piece::afterConstruct();
    setGroup(GROUP);
    // Goes through the virtual setter so that a kind with a fixed speed can override it, and so
    // that updates are switched to suit the initial speed.
    setRotationSpeed(rotationSpeed_);
}

void DaddySaw::update(double dt) {
    Piece::update(dt);
    // At 350 degrees/s and 60 frames per second this is about 5.8 degrees a frame.
    setRotation(rotation() + rotationSpeed_ * dt);
}

bool DaddySaw::hit(double /*value*/, double /*chargeValue*/) {
    return false;
}

void DaddySaw::setRotationSpeed(double degreesPerSecond) {
    storeRotationSpeed(degreesPerSecond);
}

void DaddySaw::storeRotationSpeed(double degreesPerSecond) {
    rotationSpeed_ = degreesPerSecond;
    // Zero stops update() altogether; any other value, negative included, turns it on again.
    setUpdatesOn(rotationSpeed_ != 0);
}

void DaddySaw::handleBeginContact(Thing& other) {
    // Checked before the kinds are told apart, so a mark or safe ground spares pieces and the
    // avatar alike.
    if (other.safeFromSaw() || DaddySawSafeGround::holds(other)) return;
    if (auto* piece = dynamic_cast<Piece*>(&other)) {
        // A piece already killed is left alone, so it does not die twice.
        if (!piece->killed()) piece->die(false);
        return;
    }
    // The avatar: the usual touch of a piece, through its hit timer.
    Piece::handleBeginContact(other);
}

}  // namespace game
