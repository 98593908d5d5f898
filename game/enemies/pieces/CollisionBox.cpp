/*
 * Passes each hit and contact on to the base piece and keeps no state of its own beyond the
 * reference and its body name. When the base is gone, a hit returns false and contacts are
 * dropped.
 */
#include "game/enemies/pieces/CollisionBox.hpp"

#include <utility>

namespace game {

CollisionBox::CollisionBox(Key key, const std::shared_ptr<Piece>& basePiece, std::string peName)
    : Piece(key, "colBox"), basePiece_(basePiece), myPeName_(std::move(peName)) {}

void CollisionBox::initThing() {
    Piece::initThing();
    setPeName(myPeName_);
}

bool CollisionBox::hit(double value, double chargeValue) {
    auto* base = basePiece_.get();
    return base ? base->hit(value, chargeValue) : false;
}

void CollisionBox::handleBeginContact(Thing& other) {
    if (auto* base = basePiece_.get()) base->handleBeginContact(other);
}

void CollisionBox::handleEndContact(Thing& other) {
    if (auto* base = basePiece_.get()) base->handleEndContact(other);
}

}  // namespace game
