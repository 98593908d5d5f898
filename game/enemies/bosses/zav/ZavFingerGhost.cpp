/*
 * Builds one still picture from a finger clip, pivots it on the anchor of the finger's physics
 * body and leaves it invisible; later changes of opacity go through setAlpha.
 */
#include "game/enemies/bosses/zav/ZavFingerGhost.hpp"

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/physics/PhysicsData.hpp"

namespace game {

namespace {

constexpr const char* BODY = "pe_zav_finger";

}  // namespace

ZavFingerGhost::ZavFingerGhost(Key key, const std::string& clipPrefix, std::size_t index)
    : VFX(key, nullptr, nullptr, GROUP) {
    setName("ghost");
    setClassName("ZavFingerGhost");
    enableKill = false;
    const auto frames = FingerAssets::getTextures(clipPrefix);
    // With no frames the modulo below would divide by zero. Leaving here keeps image_ null, and
    // alpha() then reads 0.
    if (!built() || frames.empty()) return;
    // With 5 frames, index 7 shows frame 2.
    image_ = std::make_shared<eng::Image>(frames[index % frames.size()]);
    const auto anchor = PhysicsData::getAnchor(BODY);
    image_->setPivotX(anchor.x);
    image_->setPivotY(anchor.y);
    image_->setAlpha(0);
    setEffectView(image_);
}

double ZavFingerGhost::alpha() const {
    return image_ ? image_->alpha() : 0;
}

void ZavFingerGhost::setAlpha(double alpha) {
    if (image_) image_->setAlpha(alpha);
}

}  // namespace game
