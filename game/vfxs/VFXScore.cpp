/*
 * A pooled number pops up at nearly full size and shrinks away within a second. setAmount writes
 * the text and picks its colour, initialize resets the animation for each use, and update runs it
 * until the kill. The text field is made once and kept between uses.
 */
#include "game/vfxs/VFXScore.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/RecyclingAllocator.hpp"
#include "game/RenderOrderGroup.hpp"
#include "game/utils/ColorOperations.hpp"
#include "game/utils/FingerTextField.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

VFXScore::VFXScore(Key key) : PoolVFX(key, "VFXScore") {
    setClassName("VFXScore");
    text_ = eng::makeRecycled<FingerTextField>(
        FingerTextField::Settings{.text = "", .width = 100, .height = 50, .fontSize = 12, .color = 0xEEEEEE});
    setEffectView(text_);
    eng::GameObject::setGroup(static_cast<int>(RenderOrderGroup::FRONTMOST_FRONTGROUND));
}

std::uint32_t VFXScore::colorOf(double amount) {
    // Halfway between minPoint and maxPoint the ratio is 0.5; amounts outside that range are held
    // at 0 or 1. The two limits must differ, as their difference is the divisor.
    const double ratio = std::clamp((amount - minPoint) / (maxPoint - minPoint), 0.0, 1.0);
    return ColorOperations::compose(HIGH_COLOR, LOW_COLOR, ratio);
}

void VFXScore::applyParams(const PoolVFXParams& params) {
    eng::applyWith(params.amount, [this](double a) { setAmount(a); });
}

void VFXScore::setAmount(double amount) {
    // Points are whole numbers; the record carries them as a real.
    text_->setText(std::to_string(static_cast<long long>(amount)));
    text_->setColor(colorOf(amount));
}

void VFXScore::initialize(const eng::Params* params) {
    PoolVFX::initialize(params);
    text_->setScale(0);
    // Starting at pi / 2, where the sine peaks, skips the growing half of the wave. The zero scale
    // above hides the text until the first update.
    timeCount = std::numbers::pi / 2;
}

void VFXScore::update(double dt) {
    eng::GameObject::update(dt);
    // The phase gains pi / 2 a second: after half a second the scale is about 0.71, and after one
    // it is zero and the score is killed.
    timeCount += dt * std::numbers::pi / 2;
    text_->setScale(std::sin(timeCount));
    if (timeCount >= std::numbers::pi) kill();
}

}  // namespace game
