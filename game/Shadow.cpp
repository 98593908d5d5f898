/*
 * Draws a pooled shadow whose offset and opacity follow the height of its owner. The record given
 * to initialize resets the picture, and the setters then store a value and lay the picture out
 * again through updateShadow.
 */
#include "game/Shadow.hpp"

#include <string>

#include "engine/display/DisplayObject.hpp"
#include "game/RenderOrderGroup.hpp"
#include "game/factories/PoolObjectParams.hpp"

namespace game {

Shadow::Shadow() : UncertainTextureSprite("shadow") {
    setClassName("Shadow");
}

void Shadow::initialize(const eng::Params* params) {
    auto* r = eng::paramsAs<PoolObjectParams>(params);
    // Without a pool record nothing is reset, the base class included.
    if (!r) return;
    // Every spawn draws a shadow: the basic one's record is filled in a kept copy, not made anew.
    static PoolObjectParams basic;
    const PoolObjectParams* record = r;
    if (r->basicTexture.value_or(false)) {
        basic = *r;
        basic.textureName = BASIC_SHADOW_NAME;
        basic.pivotX = 10;
        basic.pivotY = 5;
        record = &basic;
    }
    UncertainTextureSprite::initialize(record);
    setVisible(true);
    setKilled(false);
    setGroup(static_cast<int>(RenderOrderGroup::FRONTMOST_BACKGROUND));
    objectDistFromGround_ = 0;
    objectRotationInYAxis_ = 0;
    // Off after each draw, so an owner that wants turns must switch it on again.
    rotating = false;
    auto& pic = picture();
    if (!pic) return;
    pic->setScale(1);
    pic->setPivotX(record->pivotX.value_or(0));
    pic->setPivotY(record->pivotY.value_or(0));
    pic->setTint(0x000000);
    pic->setBlendMode(eng::BlendMode::Multiply);
    updateShadow();
}

void Shadow::updateShadow() {
    auto& pic = picture();
    if (!pic) return;
    // At height 25 the picture sits 25 down and 12.5 left with alpha 0.3 - 0.25 * 25 / 50 = 0.175.
    const double h = objectDistFromGround_;
    pic->setY(h);
    pic->setX(-h * 0.5);
    pic->setAlpha(MAX_SHADOW_ALPHA - (MAX_SHADOW_ALPHA - MIN_SHADOW_ALPHA) * h / MAX_HEIGHT);
    pic->setRotation(objectRotationInYAxis_);
}

void Shadow::setObjectDistFromGround(double h) {
    // The cap keeps the alpha from falling below 0.05.
    objectDistFromGround_ = h > MAX_HEIGHT ? MAX_HEIGHT : h;
    updateShadow();
}

void Shadow::setObjectRotationInYAxis(double radians) {
    if (!rotating) return;
    objectRotationInYAxis_ = radians;
    updateShadow();
}

void Shadow::setScale(double value) {
    if (auto& pic = picture()) pic->setScale(value);
}

}  // namespace game
