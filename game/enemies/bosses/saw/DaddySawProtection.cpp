/*
 * Sets up a half-transparent piece at a fixed x and the given y, with its own collision filter in
 * place of the one Piece would give it.
 */
#include "game/enemies/bosses/saw/DaddySawProtection.hpp"

#include "engine/display/DisplayObject.hpp"
#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/physics/CollisionGroups.hpp"

namespace game {

DaddySawProtection::DaddySawProtection(Key key, double y) : Piece(key, NAME), y_(y) {}

void DaddySawProtection::initThing() {
    Piece::initThing();
    setPeName(BODY);
}

void DaddySawProtection::initCollisionInfo() {
    // Not the piece's categories: it meets the avatar and nothing else.
    Thing::initCollisionInfo();
    addCollisionGroup(CollisionGroups::PIECE);
    addCollisionMask(CollisionGroups::FINGER);
}

void DaddySawProtection::initViews() {
    Piece::initViews();
    addView(FingerAssets::getImageOrClip(IMAGE));
}

void DaddySawProtection::afterConstruct() {
    Piece::afterConstruct();
    setGroup(GROUP);
    setPosition(X, y_);
    // Comes after the base's afterConstruct and checks for a view, because the alpha belongs to
    // the shown view and not to the piece.
    if (auto view = shownView()) view->setAlpha(ALPHA);
}

}  // namespace game
