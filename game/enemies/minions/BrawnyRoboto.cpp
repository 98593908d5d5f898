/*
 * Runs a heavy robot as a chain of phases: it falls, wakes, then goes round closed, charging and
 * firing. The step method decides when to leave a phase, while the actions registered in
 * enterPhases do what belongs to entering or leaving one, such as views, beam, glow and arms. The
 * beam and the charging glow are separate objects kept for the robot's whole life, so update keeps
 * the beam in place and both must be ended explicitly. Death has two stages: die starts the show
 * and stops the phases, and update calls the Piece death when the countdown ends.
 */
#include "game/enemies/minions/BrawnyRoboto.hpp"

#include <cmath>

#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/Shadow.hpp"
#include "game/enemies/minions/BrawnyRobotoArm.hpp"
#include "game/enemies/minions/MinionParts.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "game/powers/PowerLaserBeam.hpp"
#include "game/vfxs/BackgroundVFX.hpp"
#include "game/vfxs/VFXDramaticExplosion.hpp"
#include "game/vfxs/VFXLaserCharging.hpp"
#include "game/vfxs/VFXOneTimeClip.hpp"

namespace game {

BrawnyRoboto::BrawnyRoboto(Key key) : BrawnyRoboto(key, Settings{}) {}

BrawnyRoboto::BrawnyRoboto(Key key, const Settings& settings)
    : Piece(key, "BrawnyRoboto"), settings_(settings), laserOffsetAssistant_(*this, 0, 20, 0) {}

void BrawnyRoboto::initThing() {
    Piece::initThing();
    setPeName("pe_roboto_brawny");
    setEffectDistortForceDefault(HIT_DISTORT_FORCE);
}

void BrawnyRoboto::initViews() {
    // The fall shows the first picture of the waking clip, so the robot does not change its look
    // when the clip starts on landing.
    viewFalling_ = addView(FingerAssets::getImageOrClip(MinionParts::firstTexture(CLIP_WAKING)));
    viewCharging_ = addView(FingerAssets::getImageOrClip("img_roboto_brawny_charging", 12));
    viewClosed_ = addView(FingerAssets::getImageOrClip("img_roboto_brawny_closed", 12));
    viewFiring_ = addView(FingerAssets::getImageOrClip("img_roboto_brawny_firing", 12));
    auto waking = FingerAssets::getImageOrClip(CLIP_WAKING, 12, false, false);
    // The assets may give a plain image instead of a clip; the timing is then left alone.
    if (auto clip = std::dynamic_pointer_cast<eng::MovieClip>(waking)) {
        clip->setLoop(false);
        clip->setFrameDuration(0, WAKING_FIRST_FRAME);
    }
    viewWaking_ = addView(waking);
}

void BrawnyRoboto::afterConstruct() {
    Piece::afterConstruct();
    setGroup(GROUP);
    setLifePoints(LIFE);
    setScorePoints(POINTS);
    auto left = Thing::create<BrawnyRobotoArm>(true);
    auto right = Thing::create<BrawnyRobotoArm>(false);
    // Held as Refs because the arms have their own life and may be gone before the body; the phase
    // actions test get() for that reason.
    leftArm_ = eng::Ref<BrawnyRobotoArm>(left);
    rightArm_ = eng::Ref<BrawnyRobotoArm>(right);
    slotLeftArm_ = mountSlot({.offsetX = 31, .offsetY = -10, .frontInGroup = false}, left);
    slotRightArm_ = mountSlot({.offsetX = -31, .offsetY = -10, .frontInGroup = false}, right);
    vfxCharging_ = VFX::make<VFXLaserCharging>(static_cast<unsigned>(GROUP));
    // Made once and kept silent here; each Charging phase plays it again and Firing stops it.
    vfxCharging_->stop();
    if (auto s = enableShadow(MinionParts::firstTexture(CLIP_WAKING))) {
        s->rotating = true;
        s->setScale(SHADOW_SCALE);
        s->setObjectDistFromGround(FALLING_SHADOW_HEIGHT);
    }
    beam_ = Thing::create<PowerLaserBeam>(true, PowerLaserBeam::DEFAULT_BODY, BEAM_SOUND);
    setScreenPosition(settings_.initialX, settings_.initialY);
    // Nothing can touch the robot while it falls; land() turns collisions on again.
    disableCollisions();
    placeBeam();
    enterPhases();
}

void BrawnyRoboto::placeBeam() {
    if (beam_) laserOffsetAssistant_.update(&beam_->getThing());
}

void BrawnyRoboto::enterPhases() {
    phases_.onEnter(Phase::Waking, [this] { land(); });
    phases_.onEnter(Phase::Closed, [this] { changeView(viewClosed_); });
    phases_.onEnter(Phase::Charging, [this] {
        changeView(viewCharging_);
        beam_->startCharging();
        if (auto* arm = leftArm_.get()) arm->open();
        if (auto* arm = rightArm_.get()) arm->open();
        vfxCharging_->setPosition(x(), y());
        vfxCharging_->play();
    });
    phases_.onEnter(Phase::Firing, [this] {
        changeView(viewFiring_);
        beam_->startFiring();
        vfxCharging_->stop();
    });
    // Done on leaving Firing and not on entering Closed, since Closed is also entered from Waking,
    // when there is neither a beam to stop nor an arm to close.
    phases_.onExit(Phase::Firing, [this] {
        beam_->stop();
        if (auto* arm = leftArm_.get()) arm->close();
        if (auto* arm = rightArm_.get()) arm->close();
    });
}

void BrawnyRoboto::land() {
    // The last step of the fall would pass the landing point, so the robot is put exactly on it
    // before the mark and the dust take their place from x() and y().
    setScreenPosition(settings_.finalX, settings_.finalY);
    // The callback just raises a flag; step() sees it in a later update and moves on to Closed.
    changeView(viewWaking_, [this] { woke_ = true; });
    enableCollisions();
    if (shadow()) shadow()->setObjectDistFromGround(LANDED_SHADOW_HEIGHT);
    if (auto* world = GameplayWorld::current()) world->shakeScreen(SHAKE_FORCE, SHAKE_TIME);
    VFX::make<BackgroundVFX>(
        BackgroundVFX::Settings{
            .clipName = "img_roboto_brawny_fall_mark", .x = x(), .y = y(), .alpha = MARK_ALPHA})
        ->play();
    VFX::make<VFXOneTimeClip>(VFXOneTimeClip::Settings{.x = x(),
                                                       .y = y(),
                                                       .clipName = "img_roboto_brawny_fall_dust",
                                                       .renderGroup = static_cast<unsigned>(group()),
                                                       .soundName = std::string(FALL_SOUND)})
        ->play();
}

void BrawnyRoboto::update(double dt) {
    Piece::update(dt);
    if (dying_) {
        // The countdown runs from 1.5 to 0 once; after that this test keeps Piece::die from being
        // called again.
        if (deadCount_ > 0) {
            deadCount_ -= dt;
            // The base version is called by name, because this class's die() returns at once while
            // dying_ is set.
            if (deadCount_ <= 0) Piece::die(deadReward_);
        }
        return;
    }
    placeBeam();
    phases_.update(dt, [&](Phase phase) { step(phase, dt); });
}

void BrawnyRoboto::step(Phase phase, double dt) {
    const double time = phases_.timeInPhase();
    switch (phase) {
        case Phase::Falling: {
            const double dx = screenX() - settings_.finalX;
            const double dy = screenY() - settings_.finalY;
            // The fall goes towards finalY from either side: with the defaults dy = -100 - 40 =
            // -140, so vy = +400.
            const double vy = dy >= 0 ? -settings_.fallingSpeed : settings_.fallingSpeed;
            const double nextY = screenY() + vy * dt;
            // Tested before the division: one made at its landing point lands at once.
            if (vy > 0 ? nextY >= settings_.finalY : nextY <= settings_.finalY) {
                phases_.go(Phase::Waking);
                break;
            }
            // Sideways speed is chosen so that x and y arrive together. From (20, -100) to (80,
            // 40) at 400, dx = -60 and dy = -140 give vx = 60 / 140 * 400, about 171; the fall
            // lasts 0.35 s, which covers the 60.
            const double vx = std::abs(dx / dy) * settings_.fallingSpeed * (dx > 0 ? -1 : 1);
            setScreenPosition(screenX() + vx * dt, nextY);
            if (shadow()) shadow()->setObjectDistFromGround(LANDED_SHADOW_HEIGHT + std::abs(dy));
            break;
        }
        case Phase::Waking:
            if (woke_) phases_.go(Phase::Closed);
            break;
        // With the default times a round lasts about 3 + 2 + 5 = 10 s.
        case Phase::Closed:
            if (time >= settings_.durationClosed) phases_.go(Phase::Charging);
            break;
        case Phase::Charging:
            if (time >= settings_.durationCharge)
                phases_.go(Phase::Firing);
            else
                vfxCharging_->setPosition(x(), y());
            break;
        case Phase::Firing:
            if (time >= settings_.durationFire)
                phases_.go(Phase::Closed);
            else
                effectDistort();
            break;
    }
}

void BrawnyRoboto::die(bool reward) {
    // Hits or calls during the show must not restart the countdown or change the stored reward.
    if (dying_ || killed()) return;
    dying_ = true;
    vfxCharging_->die();
    const auto view = shownView();
    const double w = view ? view->width() : width();
    const double h = view ? view->height() : height();
    // x() and y() are the middle of the robot, so half the size is taken off to get the corner of
    // the area.
    VFXDramaticExplosion::make(
        {.x = x() - w / 2, .y = y() - h / 2, .width = w, .height = h, .duration = DEAD_EXPLOSION_DELAY});
    deadCount_ = DEAD_EXPLOSION_DELAY;
    deadReward_ = reward;
    disableCollisions();
    if (beam_) beam_->die(false);
}

}  // namespace game

namespace game {

void BrawnyRoboto::destroy() {
    Piece::destroy();
    // A robot that is dying has already ended its glow and beam in die(). The pointers are tested
    // because they are empty until afterConstruct has made them.
    if (!dying_) {
        if (vfxCharging_) vfxCharging_->die();
        if (beam_) beam_->die(false);
    }
}

}  // namespace game
