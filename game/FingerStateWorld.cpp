#include "game/FingerStateWorld.hpp"

#include "game/FingerState.hpp"
#include "game/Thing.hpp"
#include "game/hud/GodEye.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/WarningMaster.hpp"
#include "game/hud/vfx/HudVfxBrokenScreenInvincibilityFeedback.hpp"
#include "game/vfxs/VFXFingerHurt.hpp"
#include "game/vfxs/VFXFingerTrail.hpp"
#include "game/vfxs/VFXMessage.hpp"
#include "game/weapons/Weapon.hpp"

namespace game {

bool FingerStateWorld::addThing(std::shared_ptr<Thing> thing) {
    const bool open = s_.objectAdditionEnabled() && !s_.isLeft();
    s_.addThing(std::move(thing));
    return open;
}

bool FingerStateWorld::addWeapon(std::shared_ptr<Weapon> weapon) {
    const bool open = s_.objectAdditionEnabled() && !s_.isLeft();
    s_.addWeapon(std::move(weapon));
    return open;
}

bool FingerStateWorld::addObject(std::shared_ptr<eng::GameObject> object) {
    const bool open = s_.objectAdditionEnabled() && !s_.isLeft();
    s_.add(std::move(object));
    return open;
}

eng::State& FingerStateWorld::objectState() {
    return s_;
}
std::shared_ptr<eng::Space> FingerStateWorld::space() {
    return s_.space();
}
Finger* FingerStateWorld::finger() {
    return s_.finger();
}
void FingerStateWorld::fileView(eng::GameObject& obj) {
    s_.fileView(obj);
}
Vector2D FingerStateWorld::cameraPosition() {
    return FingerState::getCameraPosition();
}
bool FingerStateWorld::isInCamera(double x, double y, double margin) {
    return s_.isInCamera(x, y, margin);
}
Vector2D FingerStateWorld::screenToWorld(double sx, double sy) {
    return s_.screenToWorld(sx, sy);
}
void FingerStateWorld::addScore(std::int32_t points, double x, double y) {
    FingerState::addScore(points, x, y);
}
void FingerStateWorld::dontScoreFromBuffer() {
    s_.dontScoreFromBuffer();
}
void FingerStateWorld::screenFlash(std::uint32_t color, double duration) {
    FingerState::screenFlash(color, duration);
}
void FingerStateWorld::freezeScreen(double seconds) {
    FingerState::freezeScreen(seconds);
}

void FingerStateWorld::shakeScreen(double force, double duration) {
    FingerState::shakeScreen(force, duration);
}
void FingerStateWorld::hitForeground(double value) {
    s_.hitForeground(value);
}
GlobalSignals* FingerStateWorld::globalSignals() {
    return s_.globalSignals().get();
}
void FingerStateWorld::leaveSafeGroundEffect(Finger& finger) {
    s_.leaveSafeGroundEffect(finger);
}
void FingerStateWorld::handleFingerDeath() {
    s_.handleFingerDeath();
}
bool FingerStateWorld::isRegularGameplay() {
    return s_.isRegularGameplay();
}
bool FingerStateWorld::isInfinityRun() {
    return s_.isInfinityRun();
}

void FingerStateWorld::addToHudWarning(Thing& thing) {
    s_.headsUpDisplay().warningMaster().addThing(thing);
}
void FingerStateWorld::displayFingerHealth(int health) {
    s_.headsUpDisplay().setDisplayFingerHealth(health);
}
void FingerStateWorld::updateWeaponMeter(int which, std::uint32_t color, int weaponLevel, int level,
                                         double value) {
    s_.headsUpDisplay().updateWeaponMeter(which, color, weaponLevel, level, value);
}
void FingerStateWorld::disableMeter(int which) {
    s_.headsUpDisplay().disableMeter(which);
}
void FingerStateWorld::powerUpAcquired(int which, double x, double y, std::uint32_t color) {
    s_.headsUpDisplay().powerUpAcquired(which, x, y, color);
}
void FingerStateWorld::dramaHurt() {
    s_.headsUpDisplay().godEye().dramaHurt();
}
void FingerStateWorld::dramaLose() {
    s_.headsUpDisplay().godEye().dramaLose();
}
std::shared_ptr<InvincibilityFeedback> FingerStateWorld::makeInvincibilityFeedback() {
    return HUDVFX::make<HudVfxBrokenScreenInvincibilityFeedback>();
}

void FingerStateWorld::showMessage(double x, double y, const std::string& text, std::uint32_t color,
                                   double duration) {
    VFX::make<VFXMessage>(x, y, text, color, duration);
}
void FingerStateWorld::showFingerHurt(double x, double y) {
    VFX::make<VFXFingerHurt>(x, y)->play();
}
std::shared_ptr<FingerTrail> FingerStateWorld::makeFingerTrail(bool water) {
    return VFXFingerTrail::make(water);
}

}  // namespace game
