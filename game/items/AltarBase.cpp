/*
 * Moves a carried platform in a straight line, keeps its button on top and turns it into a fading
 * wreck when it dies. Settings are stored by the constructor and applied in afterConstruct, over
 * the defaults from initThing. Each update either fades a dead base or takes one step towards the
 * target. A charged button reaches the base through its signal: the base dies first, then the
 * signal shared through the world sends the listening bases into a sprint.
 */
#include "game/items/AltarBase.hpp"

#include <cmath>
#include <numbers>

#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/RenderOrderGroup.hpp"
#include "game/Shadow.hpp"
#include "game/adornments/people/Dude.hpp"
#include "game/items/AltarButton.hpp"
#include "game/physics/CollisionGroups.hpp"

namespace game {

namespace {

double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

}  // namespace

eng::Signal<>& AltarBase::signalShouldRun() {
    return GameplayWorld::requireSignals().altarsShouldRunSignal;
}

AltarBase::AltarBase(Key key, const Settings& settings)
    : Thing(key, "altarBase", nullptr, Adding::Later),
      x1_(settings.x),
      y1_(settings.y),
      speed_(settings.speed),
      speedPressed_(settings.speedPressed),
      sprintWhenSomeoneIsPressed_(settings.onOtherCharged == OnOtherCharged::Sprint) {
    // A target needs both coordinates; with one alone the base keeps neither and stays stopped.
    if (settings.toX && settings.toY) {
        moveToX_ = settings.toX;
        moveToY_ = settings.toY;
    }
}

void AltarBase::initThing() {
    Thing::initThing();
    setPeName("pe_altar_base");
    animNameMoving = "img_altar_base_normal_moving";
    animNameDestroyed = "img_altar_base_normal_destroyed";
    // Removed once it has been in view and then lies more than its own size beyond it.
    setOutOfScreenDestructionDistance(0);
    movingSpeedUnpressed = DEFAULT_SPEED;
    movingSpeedPressed = DEFAULT_SPEED_PRESSED;
}

void AltarBase::initCollisionInfo() {
    Thing::initCollisionInfo();
    addCollisionGroup(CollisionGroups::ALTAR);
    addCollisionMask(CollisionGroups::FINGER);
    addCollisionMask(CollisionGroups::POWER_ENEMY);
    addCollisionMask(CollisionGroups::ADORNMENT);
}

void AltarBase::initViews() {
    Thing::initViews();
    // The moving view is also kept in a member, so that stop can halt its clip.
    movingMC_ = FingerAssets::getImageOrClip(animNameMoving, CLIP_FPS);
    animIDMoving_ = addView(movingMC_);
    animIDDestroyed_ = addView(FingerAssets::getImageOrClip(animNameDestroyed));
}

void AltarBase::afterConstruct() {
    Thing::afterConstruct();
    // The base turns before its shadow and button are set up, because both read the rotation. From
    // (0, 0) to (0, 100) the heading is 90 degrees.
    if (moveToX_ && moveToY_) {
        currentState_ = STATE_MOVING;
        changeView(animIDMoving_);
        setRotation(degrees(std::atan2(*moveToY_ - y1_, *moveToX_ - x1_)));
    }
    setPosition(x1_, y1_);
    setGroup(RenderOrderGroup::BACKMOST_GROUND_OBJECT);
    if (auto* world = GameplayWorld::current())
        world->addThing(std::static_pointer_cast<Thing>(ref().lock()));
    // The walking clip's first picture is the shadow, turning with the base.
    const auto names = FingerAssets::getTextureNames(animNameMoving);
    // When no texture names are found, the animation name itself serves as the shadow's picture.
    if (auto s = enableShadow(names.empty() ? animNameMoving : names.front())) {
        s->rotating = true;
        s->setObjectDistFromGround(SHADOW_HEIGHT);
        s->setObjectRotationInYAxis(radians(rotation()));
    }
    if (speed_) movingSpeedUnpressed = *speed_;
    if (speedPressed_) movingSpeedPressed = *speedPressed_;
    // Must follow the two overrides above, or the base would set off at the default speed.
    movingSpeed_ = movingSpeedUnpressed;
    // A base that stays never subscribes and keeps sprintId_ at 0, which listensToSprint tests.
    if (auto* signals = GameplayWorld::currentSignals(); signals && sprintWhenSomeoneIsPressed_)
        sprintId_ = signals->altarsShouldRunSignal.add(guard(), [this] { sprint(); });
}

// A null button changes nothing. Both handlers run once, and the death is registered ahead of the
// sprint call.
AltarBase& AltarBase::attachAltarButton(const std::shared_ptr<AltarButton>& button) {
    if (!button) return *this;
    altarButton_ = button->ref();
    button->setPosition(x(), y());
    button->setRotation(-rotation());
    button->signalOnCharged.addOnce(guard(), [this] { die(false); });
    button->signalOnCharged.addOnce(guard(), [this] { everyAltarShouldSprint(); });
    return *this;
}

std::shared_ptr<AltarButton> AltarBase::altarButton() const {
    return std::static_pointer_cast<AltarButton>(altarButton_.lock());
}

eng::Signal<>* AltarBase::signalOnCharged() const {
    auto* button = static_cast<AltarButton*>(altarButton_.get());
    return button ? &button->signalOnCharged : nullptr;
}

bool AltarBase::listensToSprint() const {
    auto* signals = GameplayWorld::currentSignals();
    return sprintId_ != 0 && signals && signals->altarsShouldRunSignal.has(sprintId_);
}

void AltarBase::update(double dt) {
    Thing::update(dt);
    if (killed()) return;
    // Alpha falls by dt / 2, so a fully opaque wreck takes two seconds to fade. Then the parent's
    // die is called directly, since the override here only starts the wreck. Without a view the
    // base goes at once.
    if (dead_) {
        auto view = shownView();
        if (view && view->alpha() > 0)
            view->setAlpha(view->alpha() - dt / FADE_OUT_TIME);
        else
            Thing::die(false);
        return;
    }
    auto* button = static_cast<AltarButton*>(altarButton_.get());
    // Placed here as well as after the step, so the button also follows a base that stands still.
    if (button) button->setPosition(x(), y());
    if (currentState_ != STATE_MOVING) return;
    const double dx = *moveToX_ - x();
    const double dy = *moveToY_ - y();
    const double step = movingSpeed_ * dt;
    // At speed 30 and dt 0.1 the step is 3: with 2 units left the base lands on the target and
    // stops, with 5 left it walks 3. Without the snap it would overshoot and turn back.
    if (std::hypot(dx, dy) < step) {
        setPosition(*moveToX_, *moveToY_);
        stop();
    } else {
        const double heading = std::atan2(dy, dx);
        setRotation(degrees(heading));
        setPosition(x() + std::cos(heading) * step, y() + std::sin(heading) * step);
    }
    if (button) button->setPosition(x(), y());
}

void AltarBase::handleBeginContactWithFinger(Finger& /*finger*/) {
    // Contact picks between the two stored speeds. After a sprint both are 100, so the avatar no
    // longer slows the base.
    movingSpeed_ = movingSpeedPressed;
}

void AltarBase::handleEndContactWithFinger(Finger& /*finger*/) {
    movingSpeed_ = movingSpeedUnpressed;
}

bool AltarBase::hit(double value, double chargeValue) {
    // The base itself only flashes, shakes and charges the tap meter; its button takes the damage.
    Thing::hit(0, 1);
    auto button = altarButton();
    // Without a button there is no life to wear down, so one hit is enough.
    if (!button) {
        die(false);
        return true;
    }
    button->hit(value, chargeValue);
    if (button->life() <= 0) {
        die(false);
        return true;
    }
    return false;
}

void AltarBase::die(bool /*reward*/) {
    // The flag lets the wreck and the carriers appear once, even when die is called again, for
    // example by the button's signal and then by hit. The base itself lives on until update has
    // faded it.
    if (!dead_) {
        leaveDeadStuff();
        disableShadow();
        changeView(animIDDestroyed_);
        dead_ = true;
        setGroup(RenderOrderGroup::FRONTMOST_BACKGROUND);
    }
    // A button that charged has already killed itself before its signal, so it is left alone here;
    // one that is still there dies with the base.
    if (auto button = altarButton(); button && !button->killed()) button->die(false);
    disableCollisions();
}

// The offsets stretch with the heading: at 0 degrees the carriers lie at x + 30 and x - 30, at 90
// degrees at y + 35 and y - 35. The second one faces the other way.
void AltarBase::leaveDeadStuff() {
    const double h = radians(rotation());
    auto front = Thing::create<Dude>(x() + std::cos(h) * CARRIER_OFFSET_X,
                                     y() + std::sin(h) * CARRIER_OFFSET_Y, rotation());
    front->die(false);
    auto back = Thing::create<Dude>(x() - std::cos(h) * CARRIER_OFFSET_X,
                                    y() - std::sin(h) * CARRIER_OFFSET_Y, rotation() + 180);
    back->die(false);
}

void AltarBase::stop() {
    if (currentState_ == STATE_MOVING)
        if (auto* clip = dynamic_cast<eng::MovieClip*>(movingMC_.get())) clip->stop();
    currentState_ = STATE_STOPPED;
}

// The touched and untouched speeds change too; otherwise the next contact would bring the old
// speed back.
void AltarBase::sprint() {
    movingSpeed_ = movingSpeedPressed = movingSpeedUnpressed = SPRINT_VELOCITY;
}

void AltarBase::everyAltarShouldSprint() {
    auto* signals = GameplayWorld::currentSignals();
    if (!signals) return;
    // This base leaves the signal first, so its own dispatch does not make it sprint. A base that
    // stays still dispatches, although it does not listen.
    signals->altarsShouldRunSignal.remove(sprintId_);
    signals->altarsShouldRunSignal.dispatch();
}

void AltarBase::destroy() {
    Thing::destroy();
    // A removed base is never reached by the sprint signal.
    if (auto* signals = GameplayWorld::currentSignals()) signals->altarsShouldRunSignal.remove(sprintId_);
}

}  // namespace game
