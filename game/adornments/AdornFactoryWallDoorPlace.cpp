/*
 * Shows a door frame and works out from its picture's size where the adjoining walls and the door
 * belong. The generate methods create those as separate objects and keep no reference to them.
 * They measure the shown view, so they belong after the frame's views are set up.
 */
#include "game/adornments/AdornFactoryWallDoorPlace.hpp"

#include <utility>

#include "engine/display/Image.hpp"
#include "engine/framework/Params.hpp"
#include "game/FingerAssets.hpp"
#include "game/adornments/AdornFactoryDoor.hpp"
#include "game/adornments/AdornFactoryWall.hpp"

namespace game {

namespace {

std::shared_ptr<const eng::Params> atPoint(double x, double y) {
    auto record = std::make_shared<eng::Params>();
    record->x = x;
    record->y = y;
    return record;
}

}  // namespace

AdornFactoryWallDoorPlace::AdornFactoryWallDoorPlace(Key key, double x, double y, std::string textureColor)
    : Adornment(key, "adornFactoryWallDoorPlace", atPoint(x, y)),
      textureName(TEXTURE_PREFIX + std::move(textureColor)) {}

void AdornFactoryWallDoorPlace::initViews() {
    Adornment::initViews();
    auto view = FingerAssets::getImageOrClip(textureName);
    addView(view);
    // The pivot at the top middle is what lets getBeginX and getEndX measure half a width to each
    // side of x().
    view->setPivotX(view->width() / 2);
    view->setPivotY(0);
}

void AdornFactoryWallDoorPlace::afterConstruct() {
    Adornment::afterConstruct();
    disableCollisions();
    setGroup(GROUP);
}

bool AdornFactoryWallDoorPlace::hit(double /*value*/, double /*chargeValue*/) {
    return false;
}

// Without a shown view the size counts as 0.
double AdornFactoryWallDoorPlace::frameWidth() const {
    const auto view = shownView();
    return view ? view->width() : 0;
}

double AdornFactoryWallDoorPlace::frameHeight() const {
    const auto view = shownView();
    return view ? view->height() : 0;
}

// The wall reaches to the inside of the border: a frame 40 wide at x 80 spans 60 to 100, giving 62
// here and 98 in getEndX.
double AdornFactoryWallDoorPlace::getBeginX() const {
    return x() - frameWidth() / 2 + FRAME_BORDER;
}

double AdornFactoryWallDoorPlace::getEndX() const {
    return x() + frameWidth() / 2 - FRAME_BORDER;
}

// With that frame the left wall runs from -10 to 62. Returning the frame lets both wall calls be
// chained.
AdornFactoryWallDoorPlace& AdornFactoryWallDoorPlace::generateLeftWall(const std::string& textureColor) {
    Thing::create<AdornFactoryWall>(LEFT_END, getBeginX(), y(), textureColor);
    return *this;
}

AdornFactoryWallDoorPlace& AdornFactoryWallDoorPlace::generateRightWall(const std::string& textureColor) {
    Thing::create<AdornFactoryWall>(getEndX(), RIGHT_END, y(), textureColor);
    return *this;
}

std::shared_ptr<AdornFactoryDoor> AdornFactoryWallDoorPlace::generateDoor(bool open) {
    // The door stands one unit above the frame's lower edge: y 50 and height 30 give 79.
    return Thing::create<AdornFactoryDoor>(x(), y() + frameHeight() - 1, open);
}

}  // namespace game
