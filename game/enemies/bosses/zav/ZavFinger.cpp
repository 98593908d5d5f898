/*
 * Runs one giant finger through a loop of modes: Reappear, Wait, Prepare, Shoot and back to
 * Reappear. On entry each mode purges fingerClock_, which drops the steps left by the mode before,
 * and sets up its own. update does what must be checked every frame: the sway and countdown of
 * Wait, the contact window of Shoot and the end of the death show. changeMode refuses to act
 * without a living avatar, so tremble and die call phases_.go directly. timer_ is time left in
 * Wait, but a moment in phase time in Shoot.
 */
#include "game/enemies/bosses/zav/ZavFinger.hpp"

#include <cmath>
#include <numbers>

#include "engine/anim/Clock.hpp"
#include "engine/anim/DelayedCall.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "game/CustomRenderer.hpp"
#include "game/Finger.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/enemies/bosses/zav/ZavFingerGhost.hpp"
#include "game/powers/projectiles/ProjectileSmallPlasmaShot.hpp"
#include "game/utils/Vector2D.hpp"
#include "game/vfxs/VFXBossDeath.hpp"

namespace game {

namespace {

// Maps x to a stereo position: 0 gives -1, the middle 0, the right edge 1. Values outside the
// stage are not clamped.
double pan(double x) {
    return x / StageSize::WIDTH * 2 - 1;
}

}  // namespace

ZavFinger::ZavFinger(Key key, std::string textures, double centerX, double centerY)
    : Piece(key, "finggy"), textures_(std::move(textures)), centerX_(centerX), centerY_(centerY) {}

void ZavFinger::initThing() {
    Piece::initThing();
    setPeName(BODY);
}

void ZavFinger::initCollisionInfo() {
    // Only the avatar meets it: the player's powers pass through.
    addCollisionGroup("pEn");
    addCollisionMask("f");
}

void ZavFinger::initViews() {
    Piece::initViews();
    // textures_ is a prefix: "img_zav_finger1_" gives "img_zav_finger1_wait". The order must match
    // VIEW_WAIT and VIEW_BIP.
    addView(FingerAssets::getImageOrClip(textures_ + "wait"));
    addView(FingerAssets::getImageOrClip(textures_ + "bip"));
}

void ZavFinger::afterConstruct() {
    Piece::afterConstruct();
    setX(-50);
    // Every Reappear puts the finger above the top edge, so being off the screen must not destroy
    // it.
    setOutOfScreenDestroyEnabled(false);
    setOutOfScreenDestructionEnabledWhenEnterScreen(false);
    // Contact is switched on only for the short window of the stab, in update.
    disableCollisions();
    if (auto* finger = GameplayWorld::current() ? GameplayWorld::current()->finger() : nullptr)
        target_ = finger->ref();
    // Factors from -1 to 1 set the speed and direction of the sway, drawn per finger so that the
    // four do not move in step.
    movementRandomnessX_ = 2 * eng::random01() - 1;
    movementRandomnessY_ = 2 * eng::random01() - 1;
    fingerClock_ = std::make_shared<eng::Clock>();
    CustomRenderer::instance().gameClock().add(fingerClock_);
    // The ghosts are made once and reused: each stab only places them again and restarts their
    // fade.
    for (std::size_t i = 0; i < N_GHOSTS; ++i) ghosts_[i] = VFX::make<ZavFingerGhost>(textures_ + "shoot", i);

    // The handlers must be in place before the first changeMode below. Nan has none, so nothing is
    // set up while trembling.
    phases_.onEnter(Mode::Reappear, [this] { enterReappear(); });
    phases_.onEnter(Mode::Wait, [this] { enterWait(); });
    phases_.onEnter(Mode::Prepare, [this] { enterPrepare(); });
    phases_.onEnter(Mode::Shoot, [this] { enterShoot(); });
    phases_.onEnter(Mode::Dead, [this] { enterDead(); });
    changeMode(Mode::Reappear);
}

Thing* ZavFinger::target() const {
    auto* t = target_.get();
    return t && !t->killed() ? t : nullptr;
}

void ZavFinger::changeMode(Mode newMode) {
    // A requested mode may still be pending, so the comparison is with the last one asked for;
    // asking twice does not enter it twice.
    const Mode asked = phases_.pending().value_or(phases_.current());
    if (newMode == asked || !target()) return;
    phases_.go(newMode);
}

// ---- the modes
// ---------------------------------------------------------------------------------------------

void ZavFinger::enterReappear() {
    fingerClock_->purge();
    setRotation(0);
    setScreenPosition(centerX_, REAPPEAR_Y);
    setVisible(true);
    // One second out of sight, then a glide of two. The callbacks can hold a bare this because
    // destroy purges this clock.
    fingerClock_->delayedCall(TIME_REAPPEAR_OUTSIDE, [this] {
        auto glide = fingerClock_->tween(this, TIME_REAPPEAR_COMMING, "easeOut");
        glide->to([this](double v) { setScreenX(v); }, [this] { return screenX(); }, centerX_);
        glide->to([this](double v) { setScreenY(v); }, [this] { return screenY(); }, centerY_);
        glide->setOnComplete([this] { wait(); });
    });
}

void ZavFinger::enterWait() {
    fingerClock_->purge();
    // Between 2 and 6 s; a draw of 0.5 gives 4 s.
    timer_ = TIME_MIN_WAIT + (TIME_MAX_WAIT - TIME_MIN_WAIT) * eng::random01();
    fan();
}

void ZavFinger::fan() {
    if (phases_.is(Mode::Nan) || phases_.is(Mode::Dead)) return;
    ++fans_;
    for (const double direction : FAN_DIRECTIONS) ProjectileSmallPlasmaShot::fire(x(), y(), direction);
    // fan books itself again, and the chain ends when the next mode purges the clock.
    fingerClock_->delayedCall(FAN_DELAY + FAN_DELAY_SPREAD * eng::random01(), [this] { fan(); });
}

void ZavFinger::bip() {
    changeView(VIEW_BIP);
    SoundSystemProxy::playSound(BIP_SOUND, std::nullopt, pan(x()));
    fingerClock_->delayedCall(TIME_BIP, [this] { changeView(VIEW_WAIT); });
}

void ZavFinger::enterPrepare() {
    fingerClock_->purge();
    // The beeps come at 0, 1/3 and 2/3 s. The product is a double before the division, so nothing
    // is cut to a whole number.
    for (int i = 0; i < N_BIPS; ++i) fingerClock_->delayedCall(TIME_PREPARE * i / N_BIPS, [this] { bip(); });
    // The aim is taken once, now: an avatar that moves during the turn is not followed.
    const auto* avatar = target();
    aimAngle_ = avatar ? Vector2D::getAngleValue(avatar->x(), avatar->y(), x(), y()) : rotation();
    auto turn = fingerClock_->tween(this, TIME_PREPARE);
    // The turn starts from 0, set by Reappear, and runs straight to the angle; no shorter way
    // round is looked for.
    turn->to([this](double v) { setRotation(v); }, [this] { return rotation(); }, aimAngle_);
    turn->setOnComplete([this] { shoot(); });
}

void ZavFinger::enterShoot() {
    fingerClock_->purge();
    // At rotation r the finger points along (-sin r, cos r).
    const double r = rotation() * std::numbers::pi / 180;
    // 240 / 4 = 60 px, so the ghosts stand 0, 60, 120, 180 and 240 px along the stab. At rotation
    // 0 that is straight down, at 90 to the left.
    const double step = DISTANCE_SHOOT / static_cast<double>(N_GHOSTS - 1);
    // The fades need the game clock: the last one ends at 0.05 * 4 + 0.2 = 0.4 s, while Reappear
    // may purge the finger's own clock soon after 0.2 s.
    auto& clock = CustomRenderer::instance().gameClock();
    for (std::size_t i = 0; i < N_GHOSTS; ++i) {
        const auto& ghost = ghosts_[i];
        if (!ghost) continue;
        const double along = step * static_cast<double>(i);
        ghost->setPosition(x() - std::sin(r) * along, y() + std::cos(r) * along);
        ghost->setRotation(rotation());
        std::weak_ptr<ZavFingerGhost> weak = ghost;
        auto fade = clock.tween(ghost, TIME_GHOST_DISAPPEAR);
        fade->setDelay(TIME_GHOST_WAIT * static_cast<double>(i));
        fade->fromTo(
            [weak](double v) {
                if (auto g = weak.lock()) g->setAlpha(v);
            },
            1, 0);
    }
    SoundSystemProxy::playSound(STAB_SOUND, std::nullopt, pan(x()));
    // The ghosts stand in for the finger until enterReappear shows it again.
    setVisible(false);
    hasEnabledBody_ = false;
    timer_ = TIME_SHOOT_BODY_DELAY;
}

void ZavFinger::tremble() {
    fingerClock_->purge();
    phases_.go(Mode::Nan);
    effectDistort(TREMBLE_FORCE, TREMBLE_TIME, EFFECT_DISTORT_SHAKE);
}

void ZavFinger::die(bool /*reward*/) {
    // A pending Dead counts too, so a second call before the change takes effect does nothing.
    // Piece::die waits until update sees the show end.
    if (phases_.is(Mode::Dead) || phases_.pending() == Mode::Dead) return;
    fingerClock_->purge();
    phases_.go(Mode::Dead);
}

void ZavFinger::enterDead() {
    fingerClock_->purge();
    const double w = width(), h = height();
    // The show covers twice the finger's size around its position: with a width of 20 at x = 100
    // it spans 80 to 120.
    vfxDead_ = eng::Ref<eng::GameObject>(
        VFXBossDeath::make(eng::Ref<eng::GameObject>(ref()), {.leftX = x() - w,
                                                              .topY = y() - h,
                                                              .width = 2 * w,
                                                              .height = 2 * h,
                                                              .lightShow = false,
                                                              .flashScreen = false}));
    disableCollisions();
}

// ---- the frame
// ---------------------------------------------------------------------------------------------

void ZavFinger::update(double dt) {
    Piece::update(dt);
    if (killed()) return;
    phases_.update(dt, [&](Mode mode) {
        const double t = phases_.timeInPhase();
        switch (mode) {
            case Mode::Wait: {
                // The sway starts at the rest point, where the glide ended, since sin(0) is 0. A
                // factor of 0.5 makes a full swing in about 12.6 s.
                setScreenPosition(centerX_ + WAIT_SWAY_X * std::sin(t * movementRandomnessX_),
                                  centerY_ + WAIT_SWAY_Y * std::sin(t * movementRandomnessY_));
                // Only time with the avatar in the world counts.
                const auto* avatar = target();
                if (avatar && avatar->isActive()) {
                    timer_ -= dt;
                    if (timer_ <= 0) prepare();
                }
                break;
            }
            case Mode::Shoot:
                if (t > timer_ && !hasEnabledBody_) {
                    enableCollisions();
                    hasEnabledBody_ = true;
                    // The window is measured from the frame that opened it: opened at 0.12 s, it
                    // closes on the first frame past 0.22 s, so even a long frame leaves it open
                    // until a later update.
                    timer_ = t + TIME_SHOOT_BODY_STAY;
                } else if (t > timer_ && hasEnabledBody_) {
                    disableCollisions();
                    changeMode(Mode::Reappear);
                }
                break;
            case Mode::Dead: {
                auto* show = vfxDead_.get();
                // An empty Ref counts as a finished show, so the finger does not wait for one that
                // is already gone.
                if (!show || show->killed()) Piece::die(false);
                break;
            }
            default:
                break;
        }
    });
}

void ZavFinger::destroy() {
    if (fingerClock_) {
        fingerClock_->purge();
        // find may return null, so the finger can also be destroyed when there is no renderer to
        // take the clock from.
        if (auto* renderer = CustomRenderer::find()) renderer->gameClock().remove(fingerClock_.get());
    }
    for (auto& ghost : ghosts_)
        if (ghost) ghost->kill();
    Piece::destroy();
}

}  // namespace game
