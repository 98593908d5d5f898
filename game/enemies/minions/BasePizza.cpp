/*
 * Drives a small robot whose behaviour turns on its nose slot: armed() is asked again at each hit,
 * touch and frame, so losing the gun changes the rules at once. While the robot is unarmed, update
 * runs the notice time down to the panic view, then moves it by the velocity that desperate builds
 * up. Two flags hand the position over in turn: isSwimming_ stops that flight, and isWaving_ lets
 * the bobbing write the position. Between the two, during lifting and lowering, the tween made by
 * tweenY owns y.
 */
#include "game/enemies/minions/BasePizza.hpp"

#include <cmath>
#include <utility>

#include "engine/anim/Clock.hpp"
#include "engine/anim/DelayedCall.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/Shadow.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "game/enemies/pieces/effects/VulnerableEffect.hpp"
#include "game/vfxs/VFX.hpp"
#include "game/vfxs/VFXFingerMoveGround.hpp"

namespace game {

namespace {
// A pizza is spawned all the time: its name is put together in one kept buffer (the thing keeps the name in
// the name table).
std::string_view pizzaName(std::string_view kind) {
    // The view returned points into this buffer and is good until the next call, which rewrites
    // it.
    static std::string name;
    name.assign(kind).append("_pizza_roboto");
    return name;
}
}  // namespace

BasePizza::BasePizza(Key key, std::string name, std::shared_ptr<Piece> attachedPiece)
    : Piece(key, pizzaName(name)), attachedPiece_(std::move(attachedPiece)) {}

void BasePizza::initialize(const eng::Params* params) {
    Piece::initialize(params);
    registerWarning();
}

void BasePizza::initThing() {
    Piece::initThing();
    setPeName("pe_roboto_pizza");
    happy_ = true;
    noticeTime_ = NOTICE_TIME;
    setPointsForKill(POINTS);
    desperationVelocityX_ = desperationVelocityY_ = 0;
}

void BasePizza::initViews() {
    addView(FingerAssets::getImageOrClip("img_roboto_pizza_happy", FPS));
    addView(FingerAssets::getImageOrClip("img_roboto_pizza_desperate", FPS));
    stoppedView_ = addView(FingerAssets::getImageOrClip("img_roboto_pizza_stopped", STOPPED_FPS));
}

void BasePizza::afterConstruct() {
    Piece::afterConstruct();
    setGroup(static_cast<int>(GROUP));
    noseHole_ = mountSlot();
    // The default makeNosePiece moves the given piece out, so it can be mounted once; a null piece
    // leaves the nose empty and the robot starts unarmed.
    if (auto piece = makeNosePiece()) noseHole_->attachPiece(piece);
    enableShadow();
}

bool BasePizza::armed() const {
    return noseHole_ && noseHole_->hasPiece();
}

bool BasePizza::hit(double value, double chargeValue) {
    // The nose takes the whole hit: damage beyond what the piece can bear is not passed on to the
    // robot.
    if (armed()) return noseHole_->hit(value, chargeValue);
    return Piece::hit(value, chargeValue);
}

void BasePizza::handleBeginContactWithFinger(Finger& finger) {
    if (armed())
        Piece::handleBeginContactWithFinger(finger);
    else
        die(true);
}

void BasePizza::noticeIfHasNose(double dt) {
    if (!needsAttachedPiece_ || !happy_ || armed()) return;
    // Counted only while unarmed and never refilled.
    noticeTime_ -= dt;
    // Clearing happy_ makes the guard above return from then on, so the view changes once. View 1
    // is the second one added in initViews, so the order there matters.
    if (noticeTime_ <= 0) {
        happy_ = false;
        changeView(1);
    }
}

void BasePizza::update(double dt) {
    noticeIfHasNose(dt);
    Piece::update(dt);
    if (isSwimming_) {
        if (isWaving_) {
            timeSinceSwimming_ += dt;
            const double t = timeSinceSwimming_;
            // x swings once while y swings twice, a figure eight on its side: at t = 0 the offset
            // is (2, 0), at pi/4 about (1.4, 3), at pi/2 (0, 0). A round takes 2 pi, about 6.3 s.
            setPosition(lockedX_ + BOB_X * std::cos(t), lockedY_ + BOB_Y * std::sin(2 * t));
        }
        return;
    }
    setPosition(x() + desperationVelocityX_ * dt, y() + desperationVelocityY_ * dt);
}

void BasePizza::desperate(double ax, double ay) {
    // Called every frame of despair.
    if (!getEffect()) addEffect(VulnerableEffect::shared());
    desperationVelocityX_ += ax;
    desperationVelocityY_ += ay;
    const double rx = eng::random01();
    const double ry = eng::random01();
    // Each axis draws its own number, so the robot is stretched as well as resized: 0.15 * (0 -
    // 0.5) and 0.15 * (1 - 0.5) give scales from 0.925 to 1.075.
    setUserScale(1 + TREMBLE_SCALE * (rx - 0.5), 1 + TREMBLE_SCALE * (ry - 0.5));
}

void BasePizza::stop() {
    // The index is tested first because a kind may have fewer views; then nothing happens at all,
    // and the velocity stays too.
    if (stoppedView_ >= numViews() || currentView() == stoppedView_) return;
    changeView(stoppedView_);
    desperationVelocityX_ = desperationVelocityY_ = 0;
}

void BasePizza::startHiding() {
    disableCollisions();
    setUpdatesOn(false);
    // The gun goes without explosion or points: the robot comes out unarmed.
    noseHole_->destroy();
    setVisible(false);
    if (shadow()) shadow()->setVisible(false);
    setEffectsUpdateEnabled(false);
}

void BasePizza::stopHiding() {
    enableCollisions();
    setUpdatesOn(true);
    setVisible(true);
    if (shadow()) shadow()->setVisible(true);
    setEffectsUpdateEnabled(true);
}

void BasePizza::tweenY(double by, double shadowHeight, std::function<void(BasePizza&)> done) {
    auto self = std::static_pointer_cast<BasePizza>(ref().lock());
    if (!self) return;
    auto& clock = CustomRenderer::instance().gameClock();
    // A wave that comes and goes at once: the newer move wins.
    clock.removeTweens(self.get());
    std::weak_ptr<BasePizza> weak = self;
    auto tween = clock.tween(self, SWIM_TWEEN_TIME);
    // Both ends are fixed here from the present y: at y = 50 and by = -20 it runs from 50 to 30.
    tween->fromTo(
        [weak](double v) {
            if (auto p = weak.lock()) p->setY(v);
        },
        y(), y() + by);
    if (const auto& s = shadow()) {
        std::weak_ptr<Shadow> weakShadow = s;
        tween->fromTo(
            [weakShadow](double v) {
                if (auto sh = weakShadow.lock()) sh->setObjectDistFromGround(v);
            },
            s->objectDistFromGround(), shadowHeight);
    }
    tween->setOnComplete([weak, done = std::move(done)] {
        if (auto p = weak.lock()) done(*p);
    });
}

void BasePizza::onWet() {
    // Set before the lift, so that update leaves y to the tween; the bobbing waits for the end of
    // the lift, when its centre is known.
    isSwimming_ = true;
    timeSinceSwimming_ = 0;
    tweenY(-SWIM_LIFT, SWIM_SHADOW_HEIGHT, [](BasePizza& p) {
        p.setGroup(static_cast<int>(SWIMMING_GROUP));
        p.lockedX_ = p.x();
        p.lockedY_ = p.y();
        p.isWaving_ = true;
    });
}

void BasePizza::onDry() {
    // The bobbing must end first, or it would overwrite the tween's y in each update. isSwimming_
    // stays set until the robot is down.
    isWaving_ = false;
    tweenY(SWIM_LIFT, GROUND_SHADOW_HEIGHT, [](BasePizza& p) {
        p.setGroup(static_cast<int>(GROUP));
        p.isSwimming_ = false;
    });
}

void BasePizza::setSafeFromSaw(bool on) {
    setY(y() + SAW_STEP);
    // Compared before the base call at the end, while safeFromSaw() still gives the old value.
    if (safeFromSaw() && !on) {
        auto dust = VFX::make<VFXFingerMoveGround>(static_cast<unsigned>(group() + 1));
        dust->setPosition(x(), y());
        dust->play();
        std::weak_ptr<VFX> weak = dust;
        CustomRenderer::instance().gameClock().delayedCall(DUST_TIME, [weak] {
            if (auto d = weak.lock()) d->die();
        });
    }
    Piece::setSafeFromSaw(on);
}

}  // namespace game
