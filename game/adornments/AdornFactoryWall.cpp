/*
 * Builds a horizontal wall whose picture, body and shadow all derive their width from endX_ -
 * beginX_. The object stands at beginX, so local x runs from 0 to that width. The shadow is
 * borrowed: afterConstruct hides its own picture behind a stretched one, and destroy reverses this
 * before the base class cleans up.
 */
#include "game/adornments/AdornFactoryWall.hpp"

#include <utility>

#include "engine/display/Sprite.hpp"
#include "engine/display/Texture.hpp"
#include "engine/framework/Params.hpp"
#include "engine/ui/Scale3Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/Shadow.hpp"

namespace game {

namespace {

std::shared_ptr<const eng::Params> atPoint(double x, double y) {
    auto record = std::make_shared<eng::Params>();
    record->x = x;
    record->y = y;
    return record;
}

std::shared_ptr<eng::Scale3Image> stretched(const std::string& name, double width) {
    auto texture = FingerAssets::getTexture(name);
    if (!texture) texture = eng::Texture::solid(AdornFactoryWall::SLICE_END * 3, 1, 0x000000);
    auto image =
        std::make_shared<eng::Scale3Image>(texture, AdornFactoryWall::SLICE_END, AdornFactoryWall::SLICE_END);
    // Only the width stretches; the height stays the texture's own.
    image->setSize(width, texture->height());
    return image;
}

}  // namespace

AdornFactoryWall::AdornFactoryWall(Key key, double beginX, double endX, double y, std::string textureColor)
    : Adornment(key, "adornFactoryWall", atPoint(beginX, y)),
      textureName(TEXTURE_PREFIX + std::move(textureColor)),
      endX_(endX),
      beginX_(beginX) {}

void AdornFactoryWall::initViews() {
    image_ = stretched(textureName, endX_ - beginX_);
    addView(image_);
    // The wall's position is the picture's top-left corner.
    image_->setPivotX(0);
    image_->setPivotY(0);
}

void AdornFactoryWall::createShape() {
    if (!body()) return;
    const double w = endX_ - beginX_;
    // The box is centred on the picture, then raised by 2. A picture 20 high gives a centre of 8
    // and a box from -5 to 21; without a picture it runs from -2 to 24.
    const double centreY = (image_ ? image_->drawHeight() : BODY_HEIGHT) / 2 - BODY_RAISE;
    const double h = BODY_HEIGHT / 2;
    addPolygonShape({{w, centreY + h}, {w, centreY - h}, {0, centreY - h}, {0, centreY + h}});
}

void AdornFactoryWall::afterConstruct() {
    Adornment::afterConstruct();
    auto shade = enableShadow(SHADOW_TEXTURE, 0, 0);
    if (!shade) return;
    shade->setObjectDistFromGround(0);
    // A wall 100 wide gets a shadow 106 wide starting at -3, so it shows 3 past each end.
    shadowImage_ = stretched(SHADOW_TEXTURE, endX_ - beginX_ + 2 * SHADOW_OVERHANG);
    shadowImage_->setX(-SHADOW_OVERHANG);
    shadowImage_->setAlpha(SHADOW_ALPHA);
    if (const auto& pic = shade->picture()) pic->setVisible(false);
    if (auto holder = std::dynamic_pointer_cast<eng::Sprite>(shade->view())) holder->addChild(shadowImage_);
}

void AdornFactoryWall::destroy() {
    // The shadow goes back to its pool with its own picture.
    if (shadowImage_) shadowImage_->removeFromParent();
    if (const auto& shade = shadow())
        if (const auto& pic = shade->picture()) pic->setVisible(true);
    Adornment::destroy();
}

// Returns false without passing the hit to the base class, so no damage is counted.
bool AdornFactoryWall::hit(double /*value*/, double /*chargeValue*/) {
    return false;
}

}  // namespace game
