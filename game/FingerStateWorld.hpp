#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/GameplayWorld.hpp"

namespace game {

class FingerState;

/// What the game objects ask of a gameplay state, forwarded to it.
class FingerStateWorld final : public GameplayWorld {
  public:
    explicit FingerStateWorld(FingerState& state) : s_(state) {}

    bool addThing(std::shared_ptr<Thing> thing) override;
    bool addWeapon(std::shared_ptr<Weapon> weapon) override;
    bool addObject(std::shared_ptr<eng::GameObject> object) override;
    eng::State& objectState() override;
    std::shared_ptr<eng::Space> space() override;
    Finger* finger() override;
    void fileView(eng::GameObject& obj) override;
    Vector2D cameraPosition() override;
    bool isInCamera(double x, double y, double margin) override;
    Vector2D screenToWorld(double sx, double sy) override;
    void addScore(std::int32_t points, double x, double y) override;
    void dontScoreFromBuffer() override;
    void screenFlash(std::uint32_t color, double duration) override;
    void freezeScreen(double seconds) override;
    void shakeScreen(double force, double duration) override;
    void hitForeground(double value) override;
    GlobalSignals* globalSignals() override;
    void leaveSafeGroundEffect(Finger& finger) override;
    void handleFingerDeath() override;
    bool isRegularGameplay() override;
    bool isInfinityRun() override;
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
    FingerState& s_;
};

}  // namespace game
