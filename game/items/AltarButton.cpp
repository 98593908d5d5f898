/*
 * Runs a pad that charges while the avatar rests on it and kills itself when full. Contact begins
 * and ends a hold, which moves the pad between waiting and charging; update counts the time,
 * signals the halfway point and then the full charge. The glow, the pointing sign and the optional
 * icon are objects of their own, so the pad places them and ends them itself. A hold also switches
 * off the avatar's own hold, which has to be given back when the contact or the pad ends.
 */
#include "game/items/AltarButton.hpp"

#include "engine/display/Image.hpp"
#include "engine/framework/GameObject.hpp"
#include "engine/framework/State.hpp"
#include "game/Finger.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/RenderOrderGroup.hpp"
#include "game/Shadow.hpp"
#include "game/physics/CollisionGroups.hpp"
#include "game/vfxs/VFX.hpp"
#include "game/vfxs/VFXButtonCharging.hpp"
#include "game/vfxs/VFXPointingSign.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

namespace {

constexpr const char* UNPRESSED = "img_altar_button_unpressed";
constexpr const char* PRESSED = "img_altar_button_pressed";

// Without a running world the object is not added.
void addToWorld(const std::shared_ptr<eng::GameObject>& object) {
    if (auto* world = GameplayWorld::current()) world->addObject(object);
}

}  // namespace

AltarButton::AltarButton(Key key) : Thing(key, "altar", nullptr, Adding::Later) {}

void AltarButton::initThing() {
    Thing::initThing();
    setPeName("pe_altar_button");
    chargeDuration = DEFAULT_CHARGE_DURATION;
    setUserColor(DEFAULT_TINT);
    setLifePoints(LIFE);
}

void AltarButton::initCollisionInfo() {
    Thing::initCollisionInfo();
    addCollisionGroup(CollisionGroups::ALTAR);
    addCollisionMask(CollisionGroups::FINGER);
    addCollisionMask(CollisionGroups::POWER_ENEMY);
    addCollisionMask(CollisionGroups::ADORNMENT);
}

void AltarButton::initViews() {
    Thing::initViews();
    animIDNotHolding_ = addView(FingerAssets::getImageOrClip(UNPRESSED));
    animIDHolding_ = addView(FingerAssets::getImageOrClip(PRESSED));
}

void AltarButton::afterConstruct() {
    Thing::afterConstruct();
    // Set before the glow is made, since the glow takes this group.
    setGroup(RenderOrderGroup::BACKMOST_GROUND_OBJECT);
    if (auto* world = GameplayWorld::current())
        world->addThing(std::static_pointer_cast<Thing>(ref().lock()));
    if (auto s = enableShadow(PRESSED)) s->setObjectDistFromGround(SHADOW_HEIGHT);
    // The glow's particles begin and end in the pad's tint.
    setVfxCharging(VFX::make<VFXButtonCharging>(static_cast<unsigned>(group()), userColor(), userColor()));
    initHoldSign();
    placeAttached();
}

void AltarButton::initHoldSign() {
    holdSign_ = VFX::make<VFXPointingSign>(x(), y() + SIGN_OFFSET_Y, signItem());
}

// The effect being replaced dies, while passing the same one again keeps it. Null just ends the
// current effect.
void AltarButton::setVfxCharging(std::shared_ptr<VFX> effect) {
    if (vfxCharging_ && vfxCharging_ != effect) vfxCharging_->die();
    vfxCharging_ = std::move(effect);
}

Finger* AltarButton::holdingFinger() const {
    return dynamic_cast<Finger*>(holdingFinger_.get());
}

void AltarButton::setHoldingFinger(Finger* finger) {
    holdingFinger_ = finger ? finger->ref() : eng::Ref<Thing>();
}

// Half a second into a charge of two gives 0.25. A waiting or fully charged pad gives 0.
double AltarButton::chargedRatio() const {
    return chargingState_ == STATE_CHARGING ? chargingTime_ / chargeDuration : 0;
}

void AltarButton::createIcon(const std::string& texture, double holdingOffsetY, double notHoldingOffsetY) {
    // The offsets are stored before the texture is checked, so they hold even when no icon can be
    // made.
    iconHoldingOffsetY_ = holdingOffsetY;
    iconNotHoldingOffsetY_ = notHoldingOffsetY;
    iconOffsetY_ = pressed() ? holdingOffsetY : notHoldingOffsetY;
    auto picture = texture.empty() ? nullptr : FingerAssets::getTexture(texture);
    if (!picture) return;
    auto image = std::make_shared<eng::Image>(picture);
    // The pivot in the middle makes the icon shrink towards its centre while charging.
    image->setPivotX(image->width() / 2);
    image->setPivotY(image->height() / 2);
    image->setAlpha(ICON_ALPHA);
    icon_ = std::make_shared<eng::GameObject>("altarButtonIcon");
    icon_->setView(image);
    icon_->setGroup(group());
    placeAttached();
    addToWorld(icon_);
}

// Called on every update, press and release, so the attached objects follow a pad that rides on a
// moving base. Each may be missing.
void AltarButton::placeAttached() {
    if (holdSign_) holdSign_->setPosition(x(), y() + SIGN_OFFSET_Y);
    if (vfxCharging_) vfxCharging_->setPosition(x(), y());
    if (icon_) icon_->setPosition(x(), y() + iconOffsetY_);
}

void AltarButton::handleBeginContactWithFinger(Finger& finger) {
    beginHold(finger);
}

void AltarButton::handleEndContactWithFinger(Finger& finger) {
    endHold(finger);
}

void AltarButton::beginHold(Finger& finger) {
    setHoldingFinger(&finger);
    finger.disableHold();
    changeView(animIDHolding_);
    // A pad that has already charged still shows the press, but does not start another charge.
    if (chargingState_ == STATE_WAITING) {
        if (vfxCharging_) vfxCharging_->play();
        chargingState_ = STATE_CHARGING;
    }
    iconOffsetY_ = iconHoldingOffsetY_;
    placeAttached();
}

void AltarButton::endHold(Finger& finger) {
    // Pairs with disableHold in beginHold; without it the avatar could not hold again after
    // leaving the pad.
    finger.enableHold();
    setHoldingFinger(nullptr);
    changeView(animIDNotHolding_);
    if (chargingState_ == STATE_CHARGING) {
        // A charge is never paused: the next press starts from 0.
        if (vfxCharging_) vfxCharging_->stop();
        chargingState_ = STATE_WAITING;
        chargingTime_ = 0;
        // Lets the next press signal its halfway point again.
        didSignalHalfCharged_ = false;
        if (auto view = icon_ ? icon_->view() : nullptr) view->setScale(1);
    }
    iconOffsetY_ = iconNotHoldingOffsetY_;
    placeAttached();
}

void AltarButton::update(double dt) {
    Thing::update(dt);
    placeAttached();
    if (killed()) return;
    if (chargingState_ == STATE_CHARGING) {
        chargingTime_ += dt;
        // With a duration of 2 this fires on the first frame past 1 second, once per press.
        if (chargingTime_ > chargeDuration / 2 && !didSignalHalfCharged_) {
            didSignalHalfCharged_ = true;
            signalOnHalfCharged.dispatch();
        }
        if (chargingTime_ > chargeDuration) {
            // The state changes first, so a release from here on resets nothing. The signal goes
            // last, when the pad is already killed: the altar base relies on this to leave the
            // button alone as it dies.
            chargingState_ = STATE_CHARGED;
            chargingTime_ = 0;
            onCharged();
            onChargedVFX();
            signalOnCharged.dispatch();
        } else {
            overCharging(dt);
        }
    } else if (chargingState_ == STATE_WAITING) {
        overWaiting(dt);
    }
}

// The scale is the minimum plus the share of time left. With a duration of 2, half a second in
// adds 0.75, and near the end it reaches the minimum.
void AltarButton::overCharging(double /*dt*/) {
    if (auto view = icon_ ? icon_->view() : nullptr)
        view->setScale(ICON_MIN_SCALE + (chargeDuration - chargingTime_) / chargeDuration);
}

void AltarButton::onCharged() {
    kill();
}

void AltarButton::destroy() {
    // The physics layer tells only the avatar's body that the contact ended with ours: the pad ends it.
    // Not while the whole state goes.
    auto* finger = holdingFinger();
    // Done before the parent's destroy, because endHold still changes the pad's view and places
    // its icon.
    if (finger && finger->state() && !finger->state()->isLeft()) endHold(*finger);
    Thing::destroy();
    if (icon_) icon_->kill();
    // The sign is only told to fade out, while the icon and the glow are ended directly.
    if (holdSign_) holdSign_->slowlyDie = true;
    if (vfxCharging_) vfxCharging_->die();
}

void AltarButton::onDieVFX() {
    VFXWorld::drawExplosion(x(), y(), group());
}

}  // namespace game
