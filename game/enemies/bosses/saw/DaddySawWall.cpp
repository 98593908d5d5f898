/*
 * Places an arch at a fixed x and, once it is constructed, creates the door place with its door
 * and then the protective field, all from the same y.
 */
#include "game/enemies/bosses/saw/DaddySawWall.hpp"

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/adornments/AdornFactoryDoor.hpp"
#include "game/adornments/AdornFactoryWallDoorPlace.hpp"
#include "game/enemies/bosses/saw/DaddySawProtection.hpp"

namespace game {

DaddySawWall::DaddySawWall(Key key, double y) : Adornment(key, X, y, NAME), y_(y) {}

void DaddySawWall::initThing() {
    Adornment::initThing();
    setPeName(BODY);
}

void DaddySawWall::initViews() {
    Adornment::initViews();
    addView(FingerAssets::getImageOrClip(IMAGE));
}

void DaddySawWall::afterConstruct() {
    Adornment::afterConstruct();
    // With the wall at y = 0 the door place lands at 61. Creating it makes no door here;
    // generateDoor is called for that.
    auto doorPlace = Thing::create<AdornFactoryWallDoorPlace>(X, y_ + DOOR_PLACE_OFFSET);
    doorPlace->generateDoor();
    Thing::create<DaddySawProtection>(y_);
}

}  // namespace game
