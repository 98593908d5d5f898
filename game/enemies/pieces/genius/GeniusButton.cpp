/*
 * Switches a button between a dark and a lit look, and between a shocked and a playable state.
 * Construction mounts the shock art, applies the dark look and turns the shock on. A touch or
 * pressFor lights the button and sets pressingTime_; update counts that down and calls stopPress,
 * which does nothing while time remains. Whoever handles the colour callback can therefore leave
 * the light to run out by itself.
 */
#include "game/enemies/pieces/genius/GeniusButton.hpp"

#include <cmath>

#include "engine/display/Image.hpp"
#include "game/Finger.hpp"
#include "game/FingerAssets.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "game/enemies/pieces/genius/GeniusShockArt.hpp"
#include "game/physics/CollisionGroups.hpp"

namespace game {

GeniusButton::GeniusButton(Key key, Callback callbackFunction, std::uint32_t color)
    : Piece(key, "GeniusButton"),
      callback_(std::move(callbackFunction)),
      color_(color),
      noteSound_(noteSoundOf(color)) {}

std::string GeniusButton::noteSoundOf(std::uint32_t color) {
    switch (color) {
        case COLOR_YELLOW:
            return "sfx_genius_sound_yellow";
        case COLOR_GREEN:
            return "sfx_genius_sound_green";
        case COLOR_RED:
            return "sfx_genius_sound_red";
        case COLOR_BLUE:
            return "sfx_genius_sound_blue";
        default:
            return "";
    }
}

std::uint32_t GeniusButton::lightColor() const {
    switch (color_) {
        case COLOR_YELLOW:
            return COLOR_YELLOW_LIGHT;
        case COLOR_GREEN:
            return COLOR_GREEN_LIGHT;
        case COLOR_RED:
            return COLOR_RED_LIGHT;
        case COLOR_BLUE:
            return COLOR_BLUE_LIGHT;
        default:
            return color_;
    }
}

void GeniusButton::initThing() {
    Piece::initThing();
    setPeName("pe_altar_button");
    setScorePoints(0);
}

void GeniusButton::initCollisionInfo() {
    // The avatar only: the player's powers pass through.
    addCollisionGroup(CollisionGroups::PIECE);
    addCollisionMask(CollisionGroups::FINGER);
}

void GeniusButton::initViews() {
    Piece::initViews();
    // Added in the order of VIEW_UNPRESSED and VIEW_PRESSED, the indices changeView is given.
    addView(FingerAssets::getImageOrClip("img_altar_button_unpressed"));
    addView(FingerAssets::getImageOrClip("img_altar_button_pressed"));
}

void GeniusButton::afterConstruct() {
    Piece::afterConstruct();
    auto art = Thing::create<GeniusShockArt>();
    shockArt_ = eng::Ref<GeniusShockArt>(art);
    shockSlot_ = mountSlot({}, art);
    // pressing_ starts out true, so this call passes the guard in stopPress and sets the dark view
    // and tint.
    stopPress();
    shockOn();
}

void GeniusButton::initialize(const eng::Params* params) {
    Piece::initialize(params);
    setOutOfScreenDestroyEnabled(false);
    setOutOfScreenDestructionEnabledWhenEnterScreen(false);
}

GeniusShockArt* GeniusButton::shockArt() const {
    return shockArt_.get();
}

bool GeniusButton::hit(double /*value*/, double /*chargeValue*/) {
    return false;
}

void GeniusButton::startPress() {
    // A button already lit does not sound its note again, though pressFor and a touch still
    // replace the remaining time.
    if (pressing_) return;
    pressing_ = true;
    SoundSystemProxy::playSound(noteSound_);
    changeView(VIEW_PRESSED);
    setUserColor(lightColor() & RGB_MASK);
}

void GeniusButton::stopPress() {
    // A touch that ends after 0.2 s finds 0.3 s left and changes nothing here; update puts the
    // light out later.
    if (!pressing_ || pressingTime_ > 0) return;
    pressing_ = false;
    pressingTime_ = 0;
    changeView(VIEW_UNPRESSED);
    setUserColor(color_ & RGB_MASK);
}

void GeniusButton::pressFor(double time) {
    // The sign is dropped, so -0.5 lights it for 0.5 s.
    pressingTime_ = std::abs(time);
    startPress();
}

void GeniusButton::shockOn() {
    underShock_ = true;
    if (auto* art = shockArt_.get()) art->on();
}

void GeniusButton::shockOff() {
    underShock_ = false;
    if (auto* art = shockArt_.get()) art->off();
}

void GeniusButton::handleBeginContactWithFinger(Finger& finger) {
    // Returns before the callback, so a shocked touch is not judged as a note.
    if (underShock_) {
        finger.hit(1, 0);
        return;
    }
    startPress();
    pressingTime_ = TOUCH_LIGHT_TIME;
    // Called with the light already set; GeniusMaster may turn the shock back on from inside it.
    if (callback_) callback_(color_);
}

void GeniusButton::handleEndContactWithFinger(Finger& /*finger*/) {
    stopPress();
}

void GeniusButton::update(double dt) {
    Piece::update(dt);
    if (killed() || pressingTime_ <= 0) return;
    pressingTime_ -= dt;
    // Released at 0 too: 0.5 s of frames of a binary fraction lands on 0 exactly, and would stay lit.
    if (pressingTime_ <= 0) {
        pressingTime_ = 0;
        stopPress();
    }
}

}  // namespace game
