/*
 * A root sprite holds the sign's place while an inner sprite with the text and arrow bobs inside
 * it. update drives the bobbing and the arrow's tint from two phase counters. Setting slowlyDie
 * from outside starts the fade that ends in kill.
 */
#include "game/vfxs/VFXPointingSign.hpp"

#include <cmath>
#include <numbers>

#include "engine/display/Image.hpp"
#include "engine/display/Sprite.hpp"
#include "game/utils/ColorOperations.hpp"
#include "game/utils/FingerTextField.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

VFXPointingSign::VFXPointingSign(Key key, double x, double y, const void*)
    : VFX(key, nullptr, nullptr, RenderOrderGroup::FRONTMOST_AIR_OBJECT) {
    setClassName("VFXPointingSign");
    if (!built()) return;
    text_ = std::make_shared<FingerTextField>(FingerTextField::Settings{
        .text = "HOLD", .width = 100, .height = 20, .fontSize = 12, .color = myColor});
    spr_ = std::make_shared<eng::Sprite>();
    spr_->addChild(text_);
    // Without the texture arrow stays null and the sign is text alone, which is why update tests
    // it.
    if (auto texture = VFXWorld::texture("img_sign_arrow0000")) {
        arrow = std::make_shared<eng::Image>(texture);
        arrow->setPivotX(arrow->width() / 2);
        arrow->setPivotY(arrow->height() / 2);
        arrow->setPosition(-1, 0.4 * text_->boxHeight() + 2);
        arrow->setTint(myColor);
        arrow->setScaleY(0.5);
        spr_->addChild(arrow);
    }
    spr_->setAlpha(0.999);
    spr_->setX(1);
    root_ = std::make_shared<eng::Sprite>();
    // update overwrites the y of spr_, so the world position has to sit on a separate parent.
    root_->addChild(spr_);
    setEffectView(root_);
    setPosition(x, y);
    enableKill = false;
}

void VFXPointingSign::update(double dt) {
    VFX::update(dt);
    if (!spr_ || killed()) return;
    // The phase gains 10 pi a second, which makes five bobs a second between y -1 and 1.
    textPositionCount_ += dt * 10 * std::numbers::pi;
    spr_->setY(std::cos(textPositionCount_));
    colorCount += dt * 10 * std::numbers::pi;
    // The added pi starts the mix ratio at 0; it reaches 1 when colorCount is pi and returns to 0
    // at 2 pi.
    if (arrow)
        arrow->setTint(
            ColorOperations::compose(myColor, 0xFFFFFF, 0.5 + 0.5 * std::cos(colorCount + std::numbers::pi)));
    if (slowlyDie) {
        // At 4 a second, the starting alpha of 0.999 is used up in about a quarter of a second.
        const double alpha = spr_->alpha() - FADE_SPEED * dt;
        spr_->setAlpha(alpha);
        if (alpha <= 0) kill();
    }
}

}  // namespace game
