/*
 * Runs a townsperson as a small state machine. setCurrentState picks the speed and view and clears
 * the turning; update then moves the body along its heading, drifts the turn rate and ends a timed
 * cheer. Contacts and hits change the state or call die, which only begins the death: update fades
 * the body and calls Thing::die once the delay has run out. Once dead, state changes, contacts and
 * hits are ignored.
 */
#include "game/adornments/people/Dude.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Random.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/RenderOrderGroup.hpp"
#include "game/Shadow.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/physics/CollisionGroups.hpp"

namespace game {

// Each figure draws its own values, so a crowd does not move in step: panic at 30 to 40 pixels per
// second, walking at 7 to 11, a cheer of 1 to 3 s.
Dude::Dude(Key key, double X, double Y, double rotation, const std::string& name)
    : Adornment(key, X, Y, name + "_dude"),
      panicSpeed(30 + eng::random01() * 10),
      panicRotationAcceleration(10 + eng::random01() * 6),
      walkSpeed(7 + eng::random01() * 4),
      walkRotationAcceleration(3 + eng::random01() * 2),
      cheerTime_(1 + 2 * eng::random01()),
      startRotation_(rotation) {
    // The initial walking state does not pass through setCurrentState, so its speed has to be set
    // here.
    currentSpeed = walkSpeed;
}

void Dude::initThing() {
    Adornment::initThing();
    setPeName("pe_dude1");
}

void Dude::initViews() {
    Adornment::initViews();
    addLook(PLAIN_LOOK);
}

void Dude::addLook(const Look& look) {
    // The standing clip first: it shows until a state is set.
    animIDIdle_ = addView(FingerAssets::getImageOrClip(look.idle, CLIP_FPS));
    animIDWalking_ = addView(FingerAssets::getImageOrClip(look.walking, CLIP_FPS));
    animIDCheering_ = addView(FingerAssets::getImageOrClip(look.cheering, CLIP_FPS));
    animIDPanic_ = addView(FingerAssets::getImageOrClip(look.panic, CLIP_FPS));
    animIDDeath_default_ = addView(FingerAssets::getImageOrClip(look.death, DEATH_FPS, false, false));
}

void Dude::initCollisionInfo() {
    Adornment::initCollisionInfo();
    // Townspeople also meet each other and the altars.
    addCollisionMask(CollisionGroups::ADORNMENT);
    addCollisionMask(CollisionGroups::ALTAR);
}

void Dude::afterConstruct() {
    Adornment::afterConstruct();
    setRotation(startRotation_);
    if (auto s = enableShadow()) {
        s->setScale(SHADOW_SCALE);
        s->setObjectDistFromGround(SHADOW_HEIGHT);
    }
}

std::size_t Dude::viewOf(unsigned state) const {
    switch (state) {
        case STATE_IDLE:
            return animIDIdle_;
        case STATE_CHEERING:
            return animIDCheering_;
        case STATE_WALKING:
            return animIDWalking_;
        default:
            return animIDPanic_;
    }
}

void Dude::setCurrentState(unsigned state) {
    // Keeps a late cheer or panic from replacing the death clip.
    if (dead_) return;
    // update adds the turn rate in every living state, so a drift left over from a walk would keep
    // an idle or cheering body spinning.
    currentRotationSpeed = 0;
    switch (state) {
        case STATE_CHEERING:
            // A cheer begun during a cheer stores STATE_CHEERING itself; update turns that into
            // idle at the end, or the cheering would never stop.
            stateBeforeCheer_ = currentState_;
            setRotation(0);
            currentSpeed = 0;
            break;
        case STATE_PANIC:
        case STATE_RUNNING:
            currentSpeed = panicSpeed;
            break;
        case STATE_WALKING:
            currentSpeed = walkSpeed;
            break;
        default:
            currentSpeed = 0;
            break;
    }
    changeView(viewOf(state));
    timeSinceChangedState_ = 0;
    currentState_ = state;
}

void Dude::idle() {
    setCurrentState(STATE_IDLE);
}

void Dude::panic() {
    setCurrentState(STATE_PANIC);
}

void Dude::cheer(double time) {
    // NaN stands for no time given, because 0 already means a cheer without end. A given time also
    // replaces the stored one for later cheers.
    if (!std::isnan(time)) cheerTime_ = time;
    setCurrentState(STATE_CHEERING);
}

void Dude::walk(double rotation) {
    setRotation(rotation);
    setCurrentState(STATE_WALKING);
}

void Dude::run(double rotation) {
    setRotation(rotation);
    setCurrentState(STATE_RUNNING);
}

void Dude::stop(double rotation) {
    setRotation(rotation);
    setCurrentState(STATE_IDLE);
}

void Dude::reactToTalk() {
    effectDistort(TALK_BOUNCE_FORCE, TALK_BOUNCE_TIME, EFFECT_DISTORT_BOUNCE);
}

void Dude::update(double dt) {
    Adornment::update(dt);
    if (killed()) return;
    if (dead_) {
        if (auto view = shownView()) view->setAlpha(view->alpha() - FADE_SPEED * dt);
        deadTime_ -= dt;
        // Called on Thing by name: Dude::die returns at once when dead_ is set, so the body would
        // never be removed.
        if (deadTime_ <= 0) Thing::die(false);
        return;
    }
    timeSinceChangedState_ += dt;
    // The turn rate is added once a frame, whatever the frame time.
    setRotation(rotation() + currentRotationSpeed);
    // The 90 degrees make rotation 0 point down the screen: cos 90 is 0 and sin 90 is 1, so only y
    // grows. Rotation 90 gives 180 degrees, so x falls.
    const double heading = (90 + rotation()) * std::numbers::pi / 180;
    setPosition(x() + dt * currentSpeed * std::cos(heading), y() + dt * currentSpeed * std::sin(heading));
    switch (currentState_) {
        case STATE_PANIC:
            // The random factor runs from -1 to 1 and changes the turn rate, not the heading,
            // which gives smooth curves. With an acceleration of 10 and a dt of 0.1 the rate
            // shifts by at most 1 degree per frame.
            currentRotationSpeed += dt * (eng::random01() * 2 - 1) * panicRotationAcceleration;
            break;
        case STATE_WALKING:
            currentRotationSpeed += dt * (eng::random01() * 2 - 1) * walkRotationAcceleration;
            break;
        case STATE_CHEERING:
            effectDistort();
            // Going back through setCurrentState restores speed and view, but not the heading held
            // before the cheer.
            if (cheerTime_ != 0 && timeSinceChangedState_ >= cheerTime_)
                setCurrentState(stateBeforeCheer_ == STATE_CHEERING ? STATE_IDLE : stateBeforeCheer_);
            break;
        default:
            break;
    }
}

void Dude::handleBeginContact(Thing& other) {
    if (dead_) return;
    Adornment::handleBeginContact(other);
    // A quarter turn to either side at every contact; if a cheer follows, it sets the heading to 0
    // again.
    setRotation(rotation() + (eng::random01() < 0.5 ? 90 : -90));
    auto* world = GameplayWorld::current();
    if (dynamic_cast<Piece*>(&other)) {
        die(true);
    } else if (world && world->fingerOf(other)) {
        cheer();
    }
}

bool Dude::hit(double value, double chargeValue) {
    if (dead_) return false;
    // Panic comes before the damage, so if this hit kills, the death clip replaces the panic clip.
    panic();
    return Adornment::hit(value, chargeValue);
}

void Dude::die(bool /*reward*/) {
    if (dead_) return;
    // The index counts from 0, so adding 1 gives names ending in 01 to 05.
    playSoundHere("sfx_dude_die-0" + std::to_string(1 + eng::randomIndex(NUM_DEATH_SOUNDS)));
    // Death is a flag and not a state, so the view is changed directly and currentState_ keeps its
    // last value.
    changeView(animIDDeath_default_);
    dead_ = true;
    disableShadow();
    disableCollisions();
    setGroup(RenderOrderGroup::FRONTMOST_BACKGROUND);
}

}  // namespace game
