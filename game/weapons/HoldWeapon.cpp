#include "game/weapons/HoldWeapon.hpp"

namespace game {

HoldWeapon::HoldWeapon(const std::string& name) : Weapon(name + "_hold") {
    // Taken with the base's length: a new weapon's count stands at 5 until its first release.
    HoldWeapon::resetMeter();
}

void HoldWeapon::update(double dt) {
    Weapon::update(dt);
    if (holding_ && !generating_) {
        holdTime_ += dt;
        if (holdTime_ >= chargeTime) onCharged();
    }
    timeBetweenGenerations_ = 1 / generationsPerSecond;
    if (generating_) {
        timeToNextGeneration_ -= dt;
        // The meter first: the shot of the frame in which the level rises is already of the new level.
        augmentForce(dt);
        if (timeToNextGeneration_ <= 0) {
            generatePower();
            timeToNextGeneration_ = timeBetweenGenerations_;
        }
    }
}

void HoldWeapon::startHold() {
    holding_ = true;
}

void HoldWeapon::stopHold() {
    holdTime_ = 0;
    holding_ = false;
    generating_ = false;
    resetMeter();
}

void HoldWeapon::onCharged() {
    generating_ = true;
}

void HoldWeapon::resetMeter() {
    setLevel(1);
    setPowerCount(weaponLevel() == 1 ? levelLengthAmount() : 0);
}

}  // namespace game
