#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "game/InvincibilityFeedback.hpp"
#include "game/utils/Vector2D.hpp"

namespace eng {
class Engine;
class GameObject;
class ParticleSystem;
class Space;
class State;
}  // namespace eng

namespace game {

class CameraDirector;
class Finger;
class FingerTrail;
class HUD;
class Level;
class Theme;
class Thing;
class Weapon;
struct GlobalSignals;

/// The one way game objects reach the running gameplay: the gameplay state implements it and opens its
/// gameplay in the session at the start of its initialisation (Session::beginGameplay); tests use a small
/// one. Calls into the HUD, the screen effects, the clocks and the level's ends have empty defaults, so a
/// world without them still runs the objects.
class GameplayWorld {
  public:
    /// A coordinate not known yet: the smallest positive real.
    static constexpr double UNINITIALIZED = std::numeric_limits<double>::denorm_min();

    virtual ~GameplayWorld();

    /// The world of the session's running gameplay, or null; a world that is gone is no longer current.
    static GameplayWorld* current();

    // Objects.
    /// Adds a Thing to the state; false (with the state's warning) when the state takes no objects.
    virtual bool addThing(std::shared_ptr<Thing> thing) = 0;
    /// Adds a weapon, which is updated every frame.
    virtual bool addWeapon(std::shared_ptr<Weapon> weapon) = 0;
    /// Adds a plain framework object (a marker, an overlay, a generator, a wave), updated every frame with
    /// the slowed frame time; false when refused.
    virtual bool addObject(std::shared_ptr<eng::GameObject> object);
    /// Adds a world effect; false when refused.
    virtual bool addEffect(std::shared_ptr<eng::GameObject> effect) { return addObject(std::move(effect)); }
    /// The framework state that owns the objects and the pools.
    virtual eng::State& objectState() = 0;
    /// The physics world, or null before it is made.
    virtual std::shared_ptr<eng::Space> space() = 0;
    /// The avatar, or null before it is made.
    virtual Finger* finger() = 0;
    /// The avatar when the thing is it, else null: the base of game objects routes contacts with the avatar
    /// to their own hooks through this.
    Finger* fingerOf(const Thing& thing);
    /// Charges the avatar's tap weapon: every hit on a game object does.
    virtual void chargeTap(double charge);
    /// The object's draw group changed: file its view anew.
    virtual void fileView(eng::GameObject& /*obj*/) {}
    /// Whether the world shows anything: effects are built only in a world with layers and a HUD.
    virtual bool hasDisplay() { return false; }
    /// Puts a particle system into the layer that draws the group, or takes it out again.
    virtual void addParticleSystem(const std::shared_ptr<eng::ParticleSystem>& /*ps*/, unsigned /*group*/) {}
    virtual void removeParticleSystem(const std::shared_ptr<eng::ParticleSystem>& /*ps*/,
                                      unsigned /*group*/) {}
    /// The framework engine running the world, or null.
    virtual eng::Engine* engine() { return nullptr; }
    /// The level being played, or null.
    virtual Level* level() { return nullptr; }

    // Camera.
    /// The camera's director (target, velocity, tweens, zoom), or null in a world with a fixed camera.
    virtual CameraDirector* cameraDirector() { return nullptr; }
    /// World position of the view's top-left corner in this frame.
    virtual Vector2D cameraPosition() = 0;
    /// Whether (x, y) lies within the view grown by margin on every side, bounds included.
    virtual bool isInCamera(double x, double y, double margin = 0);
    /// The world point under a screen point.
    virtual Vector2D screenToWorld(double sx, double sy);

    // Score.
    /// Points to the score buffer with a pop-up at (x, y).
    virtual void addScore(std::int32_t /*points*/, double /*x*/, double /*y*/) {}
    /// Points to the score buffer with the text and "+award" below it at the view point (-1: the middle
    /// and 50).
    virtual void addScoreMessage(std::int32_t /*award*/, const std::string& /*text*/, double /*xScreen*/ = -1,
                                 double /*yScreen*/ = -1) {}
    /// Points straight into the level score: no buffer, no multiplier.
    virtual void addScoreImmediately(std::int32_t /*points*/) {}
    /// The level score so far.
    virtual double scoreLevel() { return 0; }
    /// The combo multiplier, 0 while the buffer is empty.
    virtual double scoreMultiplier() { return 0; }
    /// The score buffer is lost.
    virtual void dontScoreFromBuffer() {}

    // Screen.
    /// A full-screen additive flash fading on the game clock.
    virtual void screenFlash(std::uint32_t /*color*/ = 0xFFFFFF, double /*duration*/ = 0.3334) {}
    /// The cover grows opaque over duration; with a colour it takes it first at opacity 0.
    virtual void screenFadeIn(double /*duration*/ = 1,
                              std::optional<std::uint32_t> /*color*/ = std::nullopt) {}
    /// The cover clears over duration; with a colour it takes it first fully opaque.
    virtual void screenFadeOut(double /*duration*/ = 1,
                               std::optional<std::uint32_t> /*color*/ = std::nullopt) {}
    /// The cover's colour and opacity at once.
    virtual void screenColor(std::uint32_t /*color*/ = 0xFFFFFF, double /*alpha*/ = 1) {}
    /// Hit-freeze: the objects stand still for that long.
    virtual void freezeScreen(double /*seconds*/) {}
    /// Adds force to the running screen shake and keeps the longer duration.
    virtual void shakeScreen(double /*force*/, double /*duration*/) {}
    /// The scenery makes the new theme's pieces from here on.
    virtual void changeTheme(const std::shared_ptr<Theme>& /*theme*/) {}
    /// The scenery starts afresh in the new theme behind a flash of the colour.
    virtual void changeThemeFlash(const std::shared_ptr<Theme>& /*theme*/, std::uint32_t /*flashColor*/) {}

    // Clocks and the player's hand.
    /// Boss introduction: the game slows to 0.1 for duration real seconds, the boss's banner shows the title
    /// over the subtitle, the boss music starts and the HUD's boss bar appears over duration.
    virtual void startBossShow(const std::string& /*title*/, const std::string& /*subtitle*/,
                               double /*duration*/ = 4) {}
    /// The game-time factor: 1 normal, 0.1 during a boss show.
    virtual double slowDown() { return 1; }
    virtual void setSlowDown(double /*factor*/) {}
    /// The play clock (the HUD watch and the par time); the level's title entry starts it.
    virtual void startGameClock() {}
    virtual void stopGameClock() {}
    /// While set the touch controller is not run: the avatar can neither enter, leave nor tap.
    virtual bool playerControllerDisabled() { return false; }
    virtual void setPlayerControllerDisabled(bool /*on*/) {}
    /// The touch controller skips its next run (the touch that closed a panel does not enter the avatar).
    virtual void skipPlayerControllerFrame() {}
    /// The city of the foreground takes a hit (its props shake by value / 100).
    virtual void hitForeground(double /*value*/) {}
    /// The gameplay signals, or null before they are made.
    virtual GlobalSignals* globalSignals() { return nullptr; }
    /// The same signals shared, for a listener that removes itself only while they last; null in a world
    /// that does not share them.
    virtual std::shared_ptr<GlobalSignals> sharedSignals() { return nullptr; }
    /// The level's penalty for leaving safe ground; the default is the plain one, a hit of 1 without charge.
    virtual void leaveSafeGroundEffect(Finger& finger);
    /// The avatar lost its last life.
    virtual void handleFingerDeath() {}
    /// Whether the level is being played (not won, lost or paused into its results).
    virtual bool isRegularGameplay() { return true; }
    /// Whether the level is the endless Survival run.
    virtual bool isInfinityRun() { return false; }
    /// Whether the gameplay is being left (its state changes): nothing new should start.
    virtual bool isLeaving() { return false; }
    /// The level is won and left for the next one (or the credits), carrying the avatar's lives and weapons.
    virtual void endWinContinue() {}

    // HUD.
    /// The in-game display, or null in a world without one.
    virtual HUD* headsUpDisplay() { return nullptr; }
    virtual void addToHudWarning(Thing& /*thing*/) {}
    virtual void displayFingerHealth(int /*health*/) {}
    virtual void updateWeaponMeter(int /*whichMeter*/, std::uint32_t /*color*/, int /*weaponLevel*/,
                                   int /*level*/, double /*value*/) {}
    virtual void disableMeter(int /*whichMeter*/) {}
    virtual void powerUpAcquired(int /*which*/, double /*x*/, double /*y*/, std::uint32_t /*color*/) {}
    virtual void dramaHurt() {}
    virtual void dramaLose() {}
    /// A new cracked-glass overlay on the HUD.
    virtual std::shared_ptr<InvincibilityFeedback> makeInvincibilityFeedback();

    // World effects the avatar shows.
    /// A floating message at world (x, y).
    virtual void showMessage(double /*x*/, double /*y*/, const std::string& /*text*/, std::uint32_t /*color*/,
                             double /*duration*/) {}
    /// The hurt effect at world (x, y), with its sound.
    virtual void showFingerHurt(double /*x*/, double /*y*/) {}
    /// The avatar's movement trail on the ground (draw group 6) or in water (group 7); neither removes
    /// itself.
    virtual std::shared_ptr<FingerTrail> makeFingerTrail(bool water);
};

}  // namespace game
