/*
 * Carries the villain's puppet, either mounted on the crab or floating alone. DaddyCrab takes it
 * out of its slot and calls release, then update bobs and drifts it and reports the drift's end
 * once; lock ends the floating before it is mounted again.
 */
#include "game/enemies/bosses/crab/CrabCockpit.hpp"

#include <cmath>

#include "engine/anim/Transition.hpp"
#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/Shadow.hpp"
#include "game/enemies/pieces/DaddyHimself.hpp"

namespace game {

namespace {

constexpr const char* VIEW = "img_boss_crab_cockpit";

double cameraX() {
    auto* world = GameplayWorld::current();
    return world ? world->cameraPosition().x : 0;
}

}  // namespace

CrabCockpit::CrabCockpit(Key key, const std::shared_ptr<DaddyHimself>& attachedPiece)
    : Piece(key, "CrabCockpit"), daddyAtStart_(attachedPiece) {}

DaddyHimself* CrabCockpit::daddy() const {
    return daddy_.get();
}

void CrabCockpit::initThing() {
    Piece::initThing();
    setScorePoints(0);
}

void CrabCockpit::initViews() {
    Piece::initViews();
    addView(FingerAssets::getImageOrClip(VIEW));
}

void CrabCockpit::afterConstruct() {
    Piece::afterConstruct();
    setGroup(GROUP);
    setOutOfScreenDestroyEnabled(false);
    setOutOfScreenDestructionEnabledWhenEnterScreen(false);
    disableCollisions();
    if (auto s = enableShadow(VIEW)) {
        s->setObjectDistFromGround(SHADOW_HEIGHT);
        s->setVisible(false);
    }
    if (daddyAtStart_) {
        // The shared pointer keeps the puppet alive from the constructor until it is mounted here,
        // and is dropped afterwards.
        daddy_ = eng::Ref<DaddyHimself>(daddyAtStart_);
        mountSlot({}, daddyAtStart_);
    }
    daddyAtStart_.reset();
}

void CrabCockpit::release(std::function<void()> finalPositionCallback) {
    if (shadow()) shadow()->setVisible(true);
    setY(y() - RELEASE_RISE);
    floating_ = true;
    drifting_ = true;
    floatTime_ = 0;
    // Read after the rise, so the bob hangs from the raised place: released at y 100, it moves
    // between 85 and 88.
    bobBaseY_ = y();
    // Kept relative to the camera, so that scrolling does not bend the drift.
    driftFromScreenX_ = x() - cameraX();
    onDriftEnd_ = std::move(finalPositionCallback);
}

void CrabCockpit::lock() {
    if (shadow()) shadow()->setVisible(false);
    floating_ = false;
    drifting_ = false;
    // Surfacing before the drift is over drops the callback, and with it the serve.
    onDriftEnd_ = {};
    setY(y() + LOCK_DROP);
}

void CrabCockpit::update(double dt) {
    Piece::update(dt);
    if (!floating_ || killed()) return;
    floatTime_ += dt;
    // Down and back up, eased each way, without end.
    const double bobTime = floatTime_ - BOB_DELAY;
    double bob = 0;
    if (bobTime > 0) {
        static const eng::Transition ease("easeInOut");
        const double cycle = std::fmod(bobTime, 2 * BOB_TIME);
        // The halves meet without a jump: at cycle 0.2 the second gives 1 - ease(0) = 1, the full
        // depth.
        bob = cycle < BOB_TIME ? ease(cycle / BOB_TIME) : 1 - ease((cycle - BOB_TIME) / BOB_TIME);
    }
    setY(bobBaseY_ + BOB_DEPTH * bob);
    if (!drifting_) return;
    const double t = std::min(1.0, floatTime_ / DRIFT_TIME);
    // With the camera at 100 and a start at screen x 40, half way gives 100 + 40 + 40 * 0.5 = 160.
    setX(cameraX() + driftFromScreenX_ + (DRIFT_SCREEN_X - driftFromScreenX_) * t);
    if (t >= 1) {
        drifting_ = false;
        // Moved out and cleared before the call, so it runs once and may itself start another
        // release.
        auto call = std::move(onDriftEnd_);
        onDriftEnd_ = {};
        if (call) call();
    }
}

}  // namespace game
