#pragma once

#include <memory>

#include "engine/core/Ref.hpp"
#include "game/enemies/minions/RobotoCatapultEye.hpp"
#include "game/enemies/pieces/Piece.hpp"

namespace game {

class PieceSlot;

/// The catapult robot: it walks a short way down, and once it has both finished walking and come into view
/// it waits a moment and loads one spirit attack. Hits on it hit the loaded attack too, so two points of
/// damage cancel it. When the attack is gone it throws its empty arm, despairs for 2 s and blows itself up
/// without points. 300 points before it arms, 200 after.
class RobotoCatapult final : public Piece {
  public:
    static constexpr double CATAPULT_VELOCITY = 25;
    static constexpr double LIFE = 4;
    static constexpr std::int32_t POINTS = 300;
    static constexpr std::int32_t ARMED_POINTS = 200;
    static constexpr double CANCEL_DAMAGE = 2;
    static constexpr double DESPAIR_TIME = 2;
    static constexpr double DESPAIR_DISTORT = 0.1;
    static constexpr int GROUP = 4;
    static constexpr double SHADOW_HEIGHT = 3;
    static constexpr double FPS = 12;

    explicit RobotoCatapult(Key key, double walkingDistance = 50, double secondsToShoot = 0.25);

    /// The loaded attack takes the hit first (charging nothing), then the catapult.
    bool hit(double value, double chargeValue = 1) override;
    void update(double dt) override;

    double toWalk() const { return toWalk_; }
    double shootDelay() const { return shootDelay_; }
    bool onScreen() const { return onScreen_; }
    double desperateCount() const { return desperateCount_; }
    bool armed() const;
    /// Which clip shows: the moving, preparing, attack or desperate one.
    bool showsPreparing() const { return currentView() == viewPreparing_; }
    bool showsAttack() const { return currentView() == viewAttack_; }
    bool showsDesperate() const { return currentView() == viewDesperate_; }
    RobotoCatapultEye* eye() const { return eye_.get(); }
    Piece* ammo() const;

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    void onFirstAppearanceToScreen() override { onScreen_ = true; }

  private:
    void arm();
    void despair();

    double toWalk_;
    double totalShootTime_;
    double shootDelay_;
    bool onScreen_ = false;
    std::size_t viewMoving_ = 0;
    std::size_t viewPreparing_ = 0;
    std::size_t viewAttack_ = 0;
    std::size_t viewDesperate_ = 0;
    double desperateCount_ = DESPAIR_TIME;
    eng::Ref<RobotoCatapultEye> eye_;
    std::shared_ptr<PieceSlot> eyeSlot_;
    std::shared_ptr<PieceSlot> ammoSlot_;
};

}  // namespace game
