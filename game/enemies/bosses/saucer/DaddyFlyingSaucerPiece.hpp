#pragma once

#include <memory>
#include <string>

#include "engine/core/Signal.hpp"
#include "game/enemies/pieces/Piece.hpp"

namespace eng {
class MovieClip;
}

namespace game {

class PieceSlot;

/// One layer of the flying saucer's stack (the cockpit and the three rings under it): it waits invisible in
/// the ground, shows there, rises by playing its off clip once, then turns on and off and spins at the boss's
/// word. Weapons pass through it or are spent on it without effect, it outlives the clearing of the field,
/// and its touch hurts the avatar only while the boss allows it.
class DaddyFlyingSaucerPiece : public Piece {
  public:
    static constexpr int GROUP = 8;
    static constexpr double CLIP_FPS = 12;
    static constexpr const char* APPEAR_SOUND = "sfx_daddy_flying_saucer_spin";
    static constexpr double APPEAR_VOLUME = 0.7;
    static constexpr double APPEAR_SHAKE_FORCE = 5;
    static constexpr double APPEAR_SHAKE_TIME = 2;
    /// A clock that does not run.
    static constexpr double NOT_RUNNING = -1;
    static constexpr std::size_t VIEW_OFF = 0;
    static constexpr std::size_t VIEW_ON = 1;

    DaddyFlyingSaucerPiece(Key key, std::string name, std::string offClip, std::string onClip,
                           bool withShadow = false);

    void update(double dt) override;
    /// Weapons never hurt it.
    bool hit(double value, double chargeValue = 1) override;

    /// Invisible, and no body.
    void setUnderground();
    /// Shown in the ground at the first frame of its rise, still without a body; not turning.
    void prepare();
    /// Plays its rise once; at its end the piece has appeared.
    void appear();
    virtual void turnOn();
    virtual void turnOff();
    void startUltraSpin();
    void stopUltraSpin();

    double timeSinceAppeared() const { return timeSinceAppeared_; }
    double timeSinceTurnedOn() const { return timeSinceTurnedOn_; }
    double rotationSpeed() const { return rotationSpeed_; }
    double rotationMaxSpeed() const { return rotationMaxSpeed_; }
    double rotationAcceleration() const { return rotationAcceleration_; }
    /// The view shown is visible.
    bool isShown() const;
    /// The off clip (the rise).
    std::shared_ptr<eng::MovieClip> offClip() const;

    /// Once risen out of the ground, before the body enters the physics space.
    eng::Signal<> signalOnAppear;
    /// When the piece holds its entrance over (each kind says when).
    eng::Signal<> signalFinished;
    /// The next layer of the stack hangs here, behind this one, keeping its own turn.
    std::shared_ptr<PieceSlot> slot;
    /// While set, the avatar's touch hurts it as any enemy piece's does.
    bool enableToHitFinger = false;

  protected:
    void initThing() override;
    void initCollisionInfo() override;
    void initViews() override;
    void afterConstruct() override;
    void handleBeginContactWithFinger(Finger& finger) override;
    void handleEndContactWithFinger(Finger& finger) override;
    /// It stays when the field is cleared.
    void onBossDie() override {}
    /// The end of the rise.
    virtual void onAppeared();

    bool shakeScreenOnAppearance = true;
    double timeSinceAppeared_ = NOT_RUNNING;
    double timeSinceTurnedOn_ = NOT_RUNNING;
    double rotationSpeed_ = 0;
    double rotationMaxSpeed_ = 0;
    double rotationAcceleration_ = 0;
    double rotationNormalMaxSpeed = 50;
    double rotationNormalAcceleration = 0;
    double rotationUltraSpinMaxSpeed = 360;
    double rotationUltraSpinAcceleration = 0;

  private:
    std::string offClip_;
    std::string onClip_;
    bool withShadow_;
};

}  // namespace game
