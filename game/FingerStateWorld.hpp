/*
 * Adapts one FingerState to the GameplayWorld interface, so that game objects holding only a
 * GameplayWorld reach the running gameplay through virtual calls. Its single data member is a
 * reference to that state; it keeps no gameplay data of its own. Besides the pure virtual calls it
 * overrides the score, screen, clock and HUD calls that do nothing in the base. The base
 * destructor ends this world's gameplay in the current session, so destroying the object does more
 * than free it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/GameplayWorld.hpp"

namespace game {

// A forward declaration is enough, since this header only stores and passes a reference.
class FingerState;

/// The gameplay world of a gameplay state: what the game objects ask of the running gameplay, served by the
/// state's parts (its score buffer, screen covers, camera, HUD, clocks and ends).
class FingerStateWorld final : public GameplayWorld {
  public:
    explicit FingerStateWorld(FingerState& state) : s_(state) {}

    bool addThing(std::shared_ptr<Thing> thing) override;
    bool addWeapon(std::shared_ptr<Weapon> weapon) override;
    bool addObject(std::shared_ptr<eng::GameObject> object) override;
    bool addEffect(std::shared_ptr<eng::GameObject> effect) override;
    eng::State& objectState() override;
    std::shared_ptr<eng::Space> space() override;
    Finger* finger() override;
    void fileView(eng::GameObject& obj) override;
    // The base answers false. With true, objects go on to build their effects, so the layers and
    // the HUD have to be there for them.
    bool hasDisplay() override { return true; }
    void addParticleSystem(const std::shared_ptr<eng::ParticleSystem>& ps, unsigned group) override;
    void removeParticleSystem(const std::shared_ptr<eng::ParticleSystem>& ps, unsigned group) override;
    eng::Engine* engine() override;
    Level* level() override;

    CameraDirector* cameraDirector() override;
    Vector2D cameraPosition() override;
    // The margin has no default here. Default arguments follow the static type, so isInCamera(x,
    // y) compiles through a GameplayWorld but not through a FingerStateWorld; the same holds for
    // the other overrides whose base declaration gives defaults.
    bool isInCamera(double x, double y, double margin) override;
    Vector2D screenToWorld(double sx, double sy) override;

    void addScore(std::int32_t points, double x, double y) override;
    void addScoreMessage(std::int32_t award, const std::string& text, double xScreen,
                         double yScreen) override;
    void addScoreImmediately(std::int32_t points) override;
    double scoreLevel() override;
    double scoreMultiplier() override;
    void dontScoreFromBuffer() override;

    void screenFlash(std::uint32_t color, double duration) override;
    void screenFadeIn(double duration, std::optional<std::uint32_t> color) override;
    void screenFadeOut(double duration, std::optional<std::uint32_t> color) override;
    void screenColor(std::uint32_t color, double alpha) override;
    void freezeScreen(double seconds) override;
    void shakeScreen(double force, double duration) override;
    void changeTheme(const std::shared_ptr<Theme>& theme) override;
    void changeThemeFlash(const std::shared_ptr<Theme>& theme, std::uint32_t flashColor) override;

    void startBossShow(const std::string& title, const std::string& subtitle, double duration) override;
    double slowDown() override;
    void setSlowDown(double factor) override;
    void startGameClock() override;
    void stopGameClock() override;
    bool playerControllerDisabled() override;
    void setPlayerControllerDisabled(bool on) override;
    void skipPlayerControllerFrame() override;

    void hitForeground(double value) override;
    GlobalSignals* globalSignals() override;
    // The pointer from globalSignals() does not keep the signals alive; a listener that may
    // outlast them needs this one.
    std::shared_ptr<GlobalSignals> sharedSignals() override;
    void leaveSafeGroundEffect(Finger& finger) override;
    void handleFingerDeath() override;
    bool isRegularGameplay() override;
    bool isInfinityRun() override;
    bool isLeaving() override;
    void endWinContinue() override;

    HUD* headsUpDisplay() override;
    void addToHudWarning(Thing& thing) override;
    void displayFingerHealth(int health) override;
    void updateWeaponMeter(int which, std::uint32_t color, int weaponLevel, int level, double value) override;
    void disableMeter(int which) override;
    void powerUpAcquired(int which, double x, double y, std::uint32_t color) override;
    void dramaHurt() override;
    void dramaLose() override;
    std::shared_ptr<InvincibilityFeedback> makeInvincibilityFeedback() override;
    void showMessage(double x, double y, const std::string& text, std::uint32_t color,
                     double duration) override;
    void showFingerHurt(double x, double y) override;
    std::shared_ptr<FingerTrail> makeFingerTrail(bool water) override;

  private:
    /// Whether the state takes objects now.
    bool open() const;

    // Not owned: the state must outlive this object.
    FingerState& s_;
};

}  // namespace game
