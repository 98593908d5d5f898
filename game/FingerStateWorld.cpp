/*
 * Gives the gameplay objects their access to the running level by passing most calls straight on
 * to the state held as s_. Additions go to the state's own add functions and come back with an
 * answer taken beforehand; score calls feed the score buffer, and two of them also put text into
 * the world. Screen calls drive the light, the cover and the shake, while messages and trails are
 * made through the effect classes. As a friend of the state it also reaches private members, some
 * of which exist only once the state's initialisation has made them.
 */
#include "game/FingerStateWorld.hpp"

#include "game/CameraDirector.hpp"
#include "game/FingerState.hpp"
#include "game/ScreenFade.hpp"
#include "game/ScreenLight.hpp"
#include "game/ScreenShake.hpp"
#include "game/Thing.hpp"
#include "game/factories/Factories.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "game/hud/GodEye.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/WarningMaster.hpp"
#include "game/hud/vfx/HudVfxBrokenScreenInvincibilityFeedback.hpp"
#include "game/utils/FingerTextField.hpp"
#include "game/vfxs/VFXFingerHurt.hpp"
#include "game/vfxs/VFXFingerTrail.hpp"
#include "game/vfxs/VFXMessage.hpp"
#include "game/weapons/Weapon.hpp"

namespace game {

// Two conditions must hold together: addition is switched on and the state has not been left. The
// answers for things, weapons and plain objects rest on this, but not the one for effects.
bool FingerStateWorld::open() const {
    return s_.objectAdditionEnabled() && !s_.isLeft();
}

// ---- objects ----------------------------------------------------------------------------------------------

bool FingerStateWorld::addThing(std::shared_ptr<Thing> thing) {
    // The answer is read before the call, so it describes the moment of the request and not
    // anything the addition itself changes. The call is made even when the answer is false, which
    // lets the state write its warning line.
    const bool taken = open();
    s_.addThing(std::move(thing));
    return taken;
}

bool FingerStateWorld::addWeapon(std::shared_ptr<Weapon> weapon) {
    const bool taken = open();
    s_.addWeapon(std::move(weapon));
    return taken;
}

bool FingerStateWorld::addObject(std::shared_ptr<eng::GameObject> object) {
    const bool taken = open();
    s_.add(std::move(object));
    return taken;
}

bool FingerStateWorld::addEffect(std::shared_ptr<eng::GameObject> effect) {
    // Only the addition switch counts here, not whether the state has been left, so an effect can
    // be answered with true where a thing would get false.
    const bool taken = s_.objectAdditionEnabled();
    s_.addVFX(std::move(effect));
    return taken;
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
void FingerStateWorld::addParticleSystem(const std::shared_ptr<eng::ParticleSystem>& ps, unsigned group) {
    s_.addParticleSystem(ps, group);
}
void FingerStateWorld::removeParticleSystem(const std::shared_ptr<eng::ParticleSystem>& ps, unsigned group) {
    s_.removeParticleSystem(ps, group);
}
eng::Engine* FingerStateWorld::engine() {
    return s_.engine();
}
Level* FingerStateWorld::level() {
    return s_.level().get();
}

// ---- camera -----------------------------------------------------------------------------------------------

CameraDirector* FingerStateWorld::cameraDirector() {
    // Reads the member directly because the state's accessor dereferences it; this way a caller
    // gets null while there is no director yet.
    return s_.cameraDirector_.get();
}
Vector2D FingerStateWorld::cameraPosition() {
    return s_.cameraPosition();
}
bool FingerStateWorld::isInCamera(double x, double y, double margin) {
    // The parallax factors keep their defaults of 1, so the test is for objects that move with the
    // world at full rate.
    return s_.isInCamera(x, y, margin);
}
Vector2D FingerStateWorld::screenToWorld(double sx, double sy) {
    return s_.screenToWorld(sx, sy);
}

// ---- score ------------------------------------------------------------------------------------------------

void FingerStateWorld::addScore(std::int32_t points, double x, double y) {
    // The points go in first and unconditionally, so they count even when no pop-up can be shown.
    s_.score_->add(points);
    // The pop-up needs a factory to be set and addition to be open; checking both first avoids
    // asking the factory for an object that the state would not take.
    if (Factories::vfxScoreFactory && s_.objectAdditionEnabled()) {
        PoolObjectParams record;
        record.x = x;
        record.y = y;
        record.amount = points;
        Factories::vfxScoreFactory->get(record);
    }
}

void FingerStateWorld::addScoreMessage(std::int32_t award, const std::string& text, double xScreen,
                                       double yScreen) {
    // The award is added once, although two messages follow.
    s_.score_->add(award);
    // Two messages: the text at the screen point, then "+award" at its x, 0.8 of its field's height below it.
    const auto& cam = s_.cameraPosition();
    // Each coordinate falls back to its default by itself when it is exactly -1, then the camera's
    // corner turns the screen point into a world point. With the camera at y 200, a yScreen of -1
    // gives 200 + 50 = 250, and a yScreen of 30 gives 230.
    const double x = cam.x + (xScreen == -1 ? s_.stageWidth() * 0.5 : xScreen);
    const double y = cam.y + (yScreen == -1 ? FingerState::SCORE_MESSAGE_Y : yScreen);
    const auto first =
        VFX::make<VFXMessage>(VFXMessage::Settings{.x = x,
                                                   .y = y,
                                                   .message = text,
                                                   .color = FingerState::SCORE_MESSAGE_COLOR,
                                                   .duration = FingerState::SCORE_MESSAGE_DURATION});
    // The first message may be missing or have no text field; the second then uses the starting
    // point instead of measuring a field that is not there.
    const bool shown = first && first->text();
    // The position is read back from the first message after it was made, so any shift it applied
    // to itself carries over. With its y at 250 and a box height of 40, the second lies at 250 +
    // 0.8 * 40 = 282.
    VFX::make<VFXMessage>(VFXMessage::Settings{
        .x = shown ? first->x() : x,
        .y = shown ? first->y() + FingerState::SCORE_MESSAGE_LINE * first->text()->boxHeight() : y,
        .message = "+" + std::to_string(award),
        .color = FingerState::SCORE_MESSAGE_COLOR,
        .duration = FingerState::SCORE_MESSAGE_DURATION});
}

void FingerStateWorld::addScoreImmediately(std::int32_t points) {
    s_.score_->addImmediately(points);
}
double FingerStateWorld::scoreLevel() {
    return s_.scoreLevel();
}
double FingerStateWorld::scoreMultiplier() {
    return s_.score_->multiplier();
}
void FingerStateWorld::dontScoreFromBuffer() {
    s_.dontScoreFromBuffer();
}

// ---- screen -----------------------------------------------------------------------------------------------

void FingerStateWorld::screenFlash(std::uint32_t color, double duration) {
    // Without a light the flash is dropped silently.
    if (auto* light = s_.screenLight()) light->flash(color, duration);
}

void FingerStateWorld::screenFadeIn(double duration, std::optional<std::uint32_t> color) {
    auto* fade = s_.screenFade();
    if (!fade) return;
    // Opacity 0 is set before the fade starts, so the new colour grows in from clear. Without a
    // colour the cover is left as it is before the fade.
    if (color) fade->setColor(*color, 0);
    fade->fadeIn(duration);
}

void FingerStateWorld::screenFadeOut(double duration, std::optional<std::uint32_t> color) {
    auto* fade = s_.screenFade();
    if (!fade) return;
    // The mirror of the fade-in: the new colour starts fully opaque, so there is something to
    // clear.
    if (color) fade->setColor(*color, 1);
    fade->fadeOut(duration);
}

void FingerStateWorld::screenColor(std::uint32_t color, double alpha) {
    if (auto* fade = s_.screenFade()) fade->setColor(color, alpha);
}

void FingerStateWorld::freezeScreen(double seconds) {
    // A new freeze replaces the running one and does not add to it: asking for 0.1 with 0.4 left
    // leaves 0.1.
    s_.freezeCount_ = seconds;
}

void FingerStateWorld::shakeScreen(double force, double duration) {
    // The shake is used without a null check, unlike the light and the cover, so this may be
    // called only once the state has made it.
    s_.shake_->add(force, duration);
}

void FingerStateWorld::changeTheme(const std::shared_ptr<Theme>& theme) {
    s_.changeTheme(theme);
}
void FingerStateWorld::changeThemeFlash(const std::shared_ptr<Theme>& theme, std::uint32_t flashColor) {
    s_.changeThemeFlash(theme, flashColor);
}

// ---- clocks and the player's hand -------------------------------------------------------------------------

void FingerStateWorld::startBossShow(const std::string& title, const std::string& subtitle, double duration) {
    s_.startBossShow(title, subtitle, duration);
}
double FingerStateWorld::slowDown() {
    return s_.slowDown();
}
void FingerStateWorld::setSlowDown(double factor) {
    s_.setSlowDown(factor);
}
void FingerStateWorld::startGameClock() {
    s_.startGameClock();
}
void FingerStateWorld::stopGameClock() {
    s_.stopGameClock();
}
bool FingerStateWorld::playerControllerDisabled() {
    return s_.playerControllerDisabled();
}
void FingerStateWorld::setPlayerControllerDisabled(bool on) {
    s_.setPlayerControllerDisabled(on);
}
void FingerStateWorld::skipPlayerControllerFrame() {
    // Only ever sets the flag, for a single skipped run; to hold the controller off for longer,
    // use setPlayerControllerDisabled, which stays until it is set back.
    s_.setFreezePlayerControllerForAFrame(true);
}

// ---- state ------------------------------------------------------------------------------------------------

void FingerStateWorld::hitForeground(double value) {
    s_.hitForeground(value);
}
GlobalSignals* FingerStateWorld::globalSignals() {
    // A plain pointer that owns nothing, and null until the signals are made. Whoever must keep
    // the signals alive beyond the call takes sharedSignals instead.
    return s_.globalSignals().get();
}
std::shared_ptr<GlobalSignals> FingerStateWorld::sharedSignals() {
    return s_.globalSignals();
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
bool FingerStateWorld::isLeaving() {
    return s_.isLeft();
}
void FingerStateWorld::endWinContinue() {
    s_.endWinContinue();
}

// ---- HUD --------------------------------------------------------------------------------------------------

HUD* FingerStateWorld::headsUpDisplay() {
    // Returns the raw member, so null is possible here; the display calls below go through the
    // accessor that dereferences it and need the HUD to exist.
    return s_.headsUpDisplay_.get();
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
    // The caller sees only the general feedback type, which keeps the HUD's effect class out of
    // the gameplay code.
    return HUDVFX::make<HudVfxBrokenScreenInvincibilityFeedback>();
}

// ---- world effects ----------------------------------------------------------------------------------------

void FingerStateWorld::showMessage(double x, double y, const std::string& text, std::uint32_t color,
                                   double duration) {
    // The point is already in world coordinates and is passed on without the camera shift that
    // addScoreMessage applies.
    VFX::make<VFXMessage>(
        VFXMessage::Settings{.x = x, .y = y, .message = text, .color = color, .duration = duration});
}
void FingerStateWorld::showFingerHurt(double x, double y) {
    VFX::make<VFXFingerHurt>(x, y)->play();
}
std::shared_ptr<FingerTrail> FingerStateWorld::makeFingerTrail(bool water) {
    return VFXFingerTrail::make(water);
}

}  // namespace game
