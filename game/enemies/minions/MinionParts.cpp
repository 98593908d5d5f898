/*
 * Makes the guns and stones that minions mount and finds the texture for their shadows. Results
 * come back as Piece or Thing, so a caller needs no gun or stone header.
 */
#include "game/enemies/minions/MinionParts.hpp"

#include "game/FingerAssets.hpp"
#include "game/enemies/pieces/weapons/Gun.hpp"
#include "game/objects/TsunamiStone.hpp"

namespace game {

std::shared_ptr<Piece> MinionParts::standardGun() {
    return Thing::create<Gun>();
}

std::shared_ptr<Piece> MinionParts::downwardGun(double shotsPerSecond) {
    auto gun = Thing::create<Gun>();
    gun->setMovementMode(Gun::MOVEMENT_KEEP_WORLD_ROTATION);
    gun->setRotationToKeep(0);
    gun->setShootingMode(Gun::SHOOT_CONSTANT);
    gun->shootsPerSecond = shotsPerSecond;
    return gun;
}

std::shared_ptr<Thing> MinionParts::tsunamiStone(double x, double y) {
    return Thing::create<TsunamiStone>(x, y);
}

// The result can be the prefix itself, so the text passed in must outlive it.
std::string_view MinionParts::firstTexture(std::string_view prefix) {
    return FingerAssets::firstTextureName(prefix);
}

}  // namespace game
