/*
 * Lets the base dispose hook run first, then switches off the contour of safe-ground tiles; other
 * objects are left alone.
 */
#include "game/factories/VariousSafeGroundsFactory.hpp"

#include "game/factories/SafeGroundTile.hpp"

namespace game {

void VariousSafeGroundsFactory::handleDispose(eng::GameObject& obj) {
    VariousThingsFactory::handleDispose(obj);
    if (auto* tile = dynamic_cast<SafeGroundTile*>(&obj)) tile->disableContour();
}

}  // namespace game
