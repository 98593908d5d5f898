/*
 * Builds a warning marker from four corner clips, a ring of signs and a countdown number, and ties
 * it to a master object. The countdown does not run by itself: setClosedRatio() moves the corners,
 * changes the number and stores the ratio. update() reads that ratio for the trembling, fades the
 * ring and removes the marker along with its master.
 */
#include "game/vfxs/VFXDangerIncoming.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/anim/Clock.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Sprite.hpp"
#include "game/utils/ColorOperations.hpp"
#include "game/utils/FingerTextField.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

namespace {
// Open and closed places of the corners, as signs of x and y: upper left, upper right, lower left, lower
// right.
constexpr double kCornerSign[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
}  // namespace

// For a whole time such as 3, the stored number equals the first one shown, so a first call with
// ratio 0 makes no beep. The time must be above zero, since the colour mix divides by it.
VFXDangerIncoming::VFXDangerIncoming(Key key, eng::Ref<eng::GameObject> dependent, double time)
    : VFX(key), counterNumberBefore_(static_cast<int>(time)), maxTime_(time), master_(std::move(dependent)) {
    setClassName("VFXDangerIncoming");
    if (!built()) return;
    for (std::size_t i = 0; i < corners_.size(); ++i) {
        auto clip = VFXWorld::clip("img_warning_corner", 12, true);
        // A missing clip leaves its slot empty, so later loops test each corner before using it.
        if (!clip) continue;
        // With the pivot at the centre, the negative scales below mirror the art in place instead
        // of shifting it.
        clip->setPivotX(clip->width() / 2);
        clip->setPivotY(clip->height() / 2);
        // The art is the upper-left corner; the others are its mirrors.
        clip->setScaleX(kCornerSign[i][0] < 0 ? 1 : -1);
        clip->setScaleY(kCornerSign[i][1] < 0 ? 1 : -1);
        clip->setPosition(kCornerSign[i][0] * SQUARE_SIZE, kCornerSign[i][1] * SQUARE_SIZE);
        VFXWorld::gameClock().add(clip);
        clip->play();
        corners_[i] = std::move(clip);
    }
    burst_ = std::make_shared<eng::Sprite>();
    if (auto texture = VFXWorld::texture("img_vfx_warning_big0000")) {
        for (int i = 0; i < NUMBER_OF_FLAGS; ++i) {
            auto sign = std::make_shared<eng::Image>(texture);
            sign->setPivotX(sign->width() / 2);
            // The pivot lies 10 below the sign's bottom edge, so the rotated copies fan out around
            // a small gap in the middle.
            sign->setPivotY(sign->height() + 10);
            sign->setRotation(i * 2 * std::numbers::pi / NUMBER_OF_FLAGS);
            burst_->addChild(sign);
        }
    }
    burst_->setAlpha(0.75);
    counter_ = std::make_shared<FingerTextField>(FingerTextField::Settings{.text = "3"});
    counter_->setColor(RED_COLOR);
    counter_->setAlpha(0.75);
    container_ = std::make_shared<eng::Sprite>();
    for (std::size_t i : {2u, 0u, 3u, 1u})
        if (corners_[i]) container_->addChild(corners_[i]);
    container_->addChild(burst_);
    container_->addChild(counter_);
    // Two nested sprites keep the movements apart: syncView() places the root, while the trembling
    // moves the container inside it.
    root_ = std::make_shared<eng::Sprite>();
    root_->addChild(container_);
    setEffectView(root_);
}

void VFXDangerIncoming::update(double dt) {
    VFX::update(dt);
    if (!container_ || killed()) return;
    // The shaking grows with the ratio: none at 0, and up to half of MAXIMUM_TREMBLE either way at
    // 1.
    const double amplitude = MAXIMUM_TREMBLE * closedRatio_;
    const double dx = eng::random01() * amplitude - amplitude / 2;
    const double dy = eng::random01() * amplitude - amplitude / 2;
    container_->setPosition(dx, dy);
    if (burst_->visible()) {
        // Starting at alpha 0.75 and losing 0.5 per second, the ring is gone after about 1.5 s,
        // having made three quarters of a turn.
        burst_->setRotation(burst_->rotation() + std::numbers::pi * dt);
        burst_->setScale(burst_->scaleX() - 0.5 * dt);
        const double alpha = burst_->alpha() - 0.5 * dt;
        burst_->setAlpha(alpha);
        if (alpha <= 0) burst_->setVisible(false);
    }
    const auto* master = master_.get();
    if (!master || master->killed()) {
        container_->setVisible(false);
        kill();
    }
}

void VFXDangerIncoming::setClosedRatio(double ratio) {
    closedRatio_ = ratio;
    // The distance runs in a straight line from SQUARE_SIZE at ratio 0 to CLOSED_SIZE at ratio 1.
    const double distance = SQUARE_SIZE + (CLOSED_SIZE - SQUARE_SIZE) * ratio;
    for (std::size_t i = 0; i < corners_.size(); ++i)
        if (corners_[i]) corners_[i]->setPosition(kCornerSign[i][0] * distance, kCornerSign[i][1] * distance);
    // Rounding up shows the seconds begun: with a time of 3 and a ratio of 0.5, 1.5 s are left and
    // the number is 2.
    const int n = static_cast<int>(std::ceil(maxTime_ * (1 - ratio)));
    // Panned by x / 180 as the marker always was, not by the stage width.
    if (n != counterNumberBefore_) VFXWorld::playSound("sfx_suicide_roboto_bip", 0.3, x() / 180);
    counterNumberBefore_ = n;
    if (!counter_) return;
    counter_->setText(std::to_string(n));
    counter_->setScale(1 + 0.75 * ratio);
    counter_->setColor(ColorOperations::compose(RED_COLOR, PALE_COLOR, n / maxTime_));
}

void VFXDangerIncoming::destroy() {
    VFX::destroy();
    // The base takes only its own clip off the clock, so the corners added in the constructor are
    // removed here.
    for (const auto& c : corners_)
        if (c) VFXWorld::gameClock().remove(c.get());
}

}  // namespace game
