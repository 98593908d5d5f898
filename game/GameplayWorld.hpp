#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "game/InvincibilityFeedback.hpp"
#include "game/utils/Vector2D.hpp"

namespace eng {
class GameObject;
class Space;
class State;
}  // namespace eng

namespace game {

class Finger;
class FingerTrail;
class Thing;
class Weapon;
struct GlobalSignals;

/// What game objects ask of the running gameplay state: the state implements it and opens its gameplay in the
/// session at the start of its initialisation (Session::beginGameplay); tests use a small one. Calls into the
/// HUD and the world effects have empty defaults, so a state without them still runs the objects.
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
    /// Adds a plain framework object (a marker, an overlay), updated every frame; false when refused.
    virtual bool addObject(std::shared_ptr<eng::GameObject> object);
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

    // Camera.
    /// World position of the view's top-left corner in this frame.
    virtual Vector2D cameraPosition() = 0;
    /// Whether (x, y) lies within the view grown by margin on every side, bounds included.
    virtual bool isInCamera(double x, double y, double margin = 0);
    /// The world point under a screen point.
    virtual Vector2D screenToWorld(double sx, double sy);

    // Score and state.
    /// Points to the score buffer with a pop-up at (x, y).
    virtual void addScore(std::int32_t /*points*/, double /*x*/, double /*y*/) {}
    /// The score buffer is lost.
    virtual void dontScoreFromBuffer() {}
    virtual void screenFlash(std::uint32_t /*color*/ = 0xFFFFFF, double /*duration*/ = 0.3334) {}
    /// Hit-freeze: the objects stand still for that long.
    virtual void freezeScreen(double /*seconds*/) {}
    /// Adds force to the running screen shake and keeps the longer duration.
    virtual void shakeScreen(double /*force*/, double /*duration*/) {}
    /// The city of the foreground takes a hit (its props shake by value / 100).
    virtual void hitForeground(double /*value*/) {}
    /// The gameplay signals, or null before they are made.
    virtual GlobalSignals* globalSignals() { return nullptr; }
    /// The level's penalty for leaving safe ground; the default is the plain one, a hit of 1 without charge.
    virtual void leaveSafeGroundEffect(Finger& finger);
    /// The avatar lost its last life.
    virtual void handleFingerDeath() {}
    /// Whether the level is being played (not won, lost or paused into its results).
    virtual bool isRegularGameplay() { return true; }
    /// Whether the level is the endless Survival run.
    virtual bool isInfinityRun() { return false; }

    // HUD.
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
