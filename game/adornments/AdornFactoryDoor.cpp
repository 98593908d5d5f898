#include "game/adornments/AdornFactoryDoor.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/vfxs/VFXDramaticExplosion.hpp"

namespace game {

namespace {

std::uint32_t blend(double weight) {
    // A door hit past its death has a life below 0 (and one of no life none at all): as red as it gets.
    weight = std::isfinite(weight) ? std::clamp(weight, 0.0, 1.0) : 0.0;
    auto channel = [weight](int shift) {
        const double white = (AdornFactoryDoor::WHITE >> shift) & 0xFF;
        const double red = (AdornFactoryDoor::RED >> shift) & 0xFF;
        return static_cast<std::uint32_t>(white * weight + red * (1 - weight)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

}  // namespace

AdornFactoryDoor::AdornFactoryDoor(Key key, double x, double y, bool startsOpen)
    : DeadOrAliveAdornment(key, "img_adorn_factory_door_closed", "img_adorn_factory_door_destroyed", x, y,
                           "Adorn Door"),
      startsOpen_(startsOpen) {}

void AdornFactoryDoor::initThing() {
    DeadOrAliveAdornment::initThing();
    setPeName("pe_adorn_factory_door");
    setLifePoints(LIFE);
    setEffectDistortForceDefault(HIT_SHAKE_FORCE);
    setGroup(GROUP);
}

void AdornFactoryDoor::initCollisionInfo() {
    // Only the finger and the player's shots: enemies and their shots pass.
    addCollisionGroup("ad");
    addCollisionMask("f");
    addCollisionMask("pAl");
}

void AdornFactoryDoor::initViews() {
    DeadOrAliveAdornment::initViews();
    viewIdClosing =
        addView(FingerAssets::getImageOrClip("img_adorn_factory_door_closing", CLIP_FPS, false, false));
    viewIdOpening =
        addView(FingerAssets::getImageOrClip("img_adorn_factory_door_closing", CLIP_FPS, false, false, true));
    viewIdOpen = addView(FingerAssets::getImageOrClip("img_adorn_factory_door_open", CLIP_FPS));
}

void AdornFactoryDoor::afterConstruct() {
    DeadOrAliveAdornment::afterConstruct();
    setGroup(GROUP);
    if (startsOpen_) instantOpen();
}

bool AdornFactoryDoor::isOpen() const {
    return currentView() == viewIdOpen || currentView() == viewIdOpening;
}

// A wreck stays a wreck: scripts open and close their doors on timers that do not ask whether the door still
// stands, and a closing clip that ends on a wreck must not stand it up again.
void AdornFactoryDoor::open() {
    if (isDead()) return;
    disableCollisions();
    std::weak_ptr<const void> alive = ref().lock();
    changeView(viewIdOpening, [this, alive] {
        if (alive.lock()) instantOpen();
    });
}

void AdornFactoryDoor::instantOpen() {
    if (isDead()) return;
    changeView(viewIdOpen);
    disableCollisions();
}

void AdornFactoryDoor::close() {
    if (isDead()) return;
    std::weak_ptr<const void> alive = ref().lock();
    changeView(viewIdClosing, [this, alive] {
        if (alive.lock()) instantClose();
    });
}

void AdornFactoryDoor::instantClose() {
    if (isDead()) return;
    changeView(viewIdAlive);
    enableCollisions();
}

bool AdornFactoryDoor::hit(double value, double chargeValue) {
    const double x01 = x() / StageSize::WIDTH * 2 - 1;
    SoundSystemProxy::playSound(HIT_SOUND, std::nullopt, x01);
    // Weighted by the life before this hit: the first hit leaves a fresh door white.
    setUserColor(blend(life() / maxLife()));
    return DeadOrAliveAdornment::hit(value, chargeValue);
}

void AdornFactoryDoor::onDieVFX() {
    setUserColor(WHITE);
    if (auto* world = GameplayWorld::current()) {
        world->screenFlash(WHITE, DEATH_FLASH);
        world->shakeScreen(DEATH_SHAKE, DEATH_SHAKE_TIME);
    }
    VFXDramaticExplosion::make({.x = x() - width(),
                                .y = y(),
                                .width = 2 * width(),
                                .height = height() / 4,
                                .duration = EXPLOSION_TIME});
}

}  // namespace game
