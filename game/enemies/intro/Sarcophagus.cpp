/*
 * Assembles a piece from three walls in slots side by side and a charge button, then waits:
 * update() looks at the walls each frame and opens the piece once all three are destroyed. A wall
 * that is struck calls hit(0, 0) here, which shakes the whole piece without hurting it. Charging
 * the button shows a hint in the view. A finger touching the body has its hold disabled until the
 * contact ends.
 */
#include "game/enemies/intro/Sarcophagus.hpp"

#include "engine/display/Image.hpp"
#include "game/Finger.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/StageSize.hpp"
#include "game/enemies/intro/SarcophagusWall.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "game/items/AltarItemButton.hpp"
#include "game/physics/CollisionGroups.hpp"
#include "game/vfxs/VFX.hpp"
#include "game/vfxs/VFXMessage.hpp"
#include "game/weapons/HoldBlue.hpp"

namespace game {

Sarcophagus::Sarcophagus(Key key) : Piece(key, "sarcophagus") {}

void Sarcophagus::initThing() {
    Piece::initThing();
    setPeName("pe_sarcophagus");
    setGroup(GROUP);
}

void Sarcophagus::initCollisionInfo() {
    // Thing's version is called, not Piece's, so the groups are listed here by hand and a change
    // to Piece's list does not reach this class.
    Thing::initCollisionInfo();
    addCollisionGroup(CollisionGroups::PIECE);
    addCollisionMask(CollisionGroups::FINGER);
    addCollisionMask(CollisionGroups::ALTAR);
    addCollisionMask(CollisionGroups::ADORNMENT);
    addCollisionMask(CollisionGroups::VOLLEYBALL);
}

void Sarcophagus::initViews() {
    Piece::initViews();
    addView(FingerAssets::getImageOrClip("img_sarcophagus_level1"));
}

void Sarcophagus::afterConstruct() {
    Piece::afterConstruct();
    setGroup(GROUP);
    enableShadow("img_sarcophagus_shadow");
    auto self = std::static_pointer_cast<Piece>(ref().lock());
    // One offset for each entry of walls_, in the same order; a fourth wall would read past the
    // end of this array.
    const double offsets[] = {-SLOT_SIDE, 0, SLOT_SIDE};
    for (std::size_t i = 0; i < walls_.size(); ++i) {
        walls_[i] = Thing::create<SarcophagusWall>(self);
        slots_[i] = mountSlot({.offsetX = offsets[i], .offsetY = SLOT_Y}, walls_[i]);
    }
    auto button = Thing::create<AltarItemButton>(std::make_shared<HoldBlue>());
    button->chargeDuration = BUTTON_CHARGE;
    button->setPosition(BUTTON_X, BUTTON_Y);
    // addOnce shows the hint for the first charge alone, and the guard ties the callback to this
    // object.
    button->signalOnCharged.addOnce(guard(), [this] { onDestroyButton(); });
    myButton_ = button->ref();
}

AltarButton* Sarcophagus::button() const {
    return dynamic_cast<AltarButton*>(myButton_.get());
}

void Sarcophagus::onDestroyButton() {
    auto* world = GameplayWorld::current();
    // The message is placed in world coordinates, so the camera's y is added: with the camera at
    // 1000 the hint stands at 1050, which is 50 from the view's top.
    const double cameraY = world ? world->cameraPosition().y : 0;
    VFX::make<VFXMessage>(VFXMessage::Settings{.x = StageSize::WIDTH / 2,
                                               .y = cameraY + HINT_Y,
                                               .message = HINT,
                                               .color = HINT_COLOR,
                                               .duration = HINT_TIME});
}

bool Sarcophagus::hit(double value, double chargeValue) {
    if (value == 0) effectDistort(0.1, 1, EFFECT_DISTORT_SHAKE);
    if (auto* world = GameplayWorld::current()) world->chargeTap(chargeValue);
    return false;
}

void Sarcophagus::handleBeginContactWithFinger(Finger& finger) {
    finger.disableHold();
}

void Sarcophagus::handleEndContactWithFinger(Finger& finger) {
    finger.enableHold();
}

void Sarcophagus::update(double dt) {
    Piece::update(dt);
    if (killed()) return;
    // A missing wall counts as standing, so the piece cannot open before its walls have been made.
    for (const auto& wall : walls_)
        if (!wall || !wall->isDestroyed()) return;
    die(false);
}

void Sarcophagus::die(bool /*reward*/) {
    // A repeated call must not flash and shake the screen again.
    if (opened_) return;
    opened_ = true;
    if (auto* world = GameplayWorld::current()) {
        world->screenFlash(OPEN_FLASH, OPEN_FLASH_TIME);
        world->shakeScreen(OPEN_SHAKE, OPEN_SHAKE_TIME);
    }
    kill();
}

}  // namespace game
