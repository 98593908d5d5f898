/*
 * Two additive images share one container, whose alpha fades both together. The beam keeps its
 * full strength while the master lives, and update starts the fade once it is gone. The effect
 * kills itself when the container's alpha reaches zero.
 */
#include "game/vfxs/VFXPillarOfLight.hpp"

#include <algorithm>

#include "engine/display/Image.hpp"
#include "engine/display/Sprite.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

namespace {

std::shared_ptr<eng::Image> beam(const std::string& name, double alpha, double angle, double distance) {
    auto texture = VFXWorld::texture(name);
    if (!texture) return nullptr;
    auto image = std::make_shared<eng::Image>(texture);
    image->setBlendMode(eng::BlendMode::Add);
    image->setAlpha(alpha);
    // Pivot at the middle of the top edge, then `distance` beyond it: the beam starts that far from the
    // centre.
    image->setPivotX(image->width() / 2);
    // The pivot lies outside the image, so the rotation swings the whole beam around the effect's
    // position and keeps the gap at any angle.
    image->setPivotY(-distance);
    image->setRotation(angle);
    return image;
}

}  // namespace

VFXPillarOfLight::VFXPillarOfLight(Key key, Settings settings)
    : VFX(key, nullptr, nullptr, RenderOrderGroup::MIDDLE_FRONTGROUND), mother_(std::move(settings.master)) {
    setClassName("VFXPillarOfLight");
    if (!built()) return;
    container_ = std::make_shared<eng::Sprite>();
    // A texture that can't be had is skipped, so the beam may show one image or none.
    for (const auto& [image, alpha] :
         {std::pair{"img_light_pillar_normal", 0.5}, {"img_light_pillar_anti_alias", 0.4}})
        if (auto b = beam(image, alpha, settings.angle, settings.distance)) container_->addChild(b);
    setEffectView(container_);
    setPosition(settings.x, settings.y);
    enableKill = false;
    VFXWorld::playSound("sfx_pillar_of_light");
}

void VFXPillarOfLight::update(double dt) {
    VFX::update(dt);
    if (!container_ || killed()) return;
    // A killed master may still be referenced, so the reference is dropped here to let the fade
    // begin.
    if (mother_.get() && mother_->killed()) mother_.reset();
    if (mother_.alive()) return;
    double alpha = container_->alpha() - dt;
    // Below 0.5 the fade runs three times as fast: from 1 it takes about 0.5 seconds to reach
    // half, then about 0.17 more to vanish.
    if (alpha < 0.5) alpha -= 2 * dt;
    container_->setAlpha(std::max(0.0, alpha));
    if (alpha <= 0) kill();
}

}  // namespace game
