#pragma once

#include "game/enemies/minions/LaserHeadPiece.hpp"

namespace game {

/// The laser robot its owner switches (the laser carrier): fire charges the beam for chargeTime, then it
/// fires until stop. It shows its after clip throughout.
class LaseRobotoControlled final : public LaserHeadPiece {
  public:
    static constexpr double BEAM_OFFSET = 11;
    static constexpr double FIRING_HEAD_SIZE = 1.1;

    /// The wheel flag has no effect.
    explicit LaseRobotoControlled(Key key, double chargeTime = 0, bool hasWheel = true,
                                  bool immediateLaser = true);

    void update(double dt) override;
    /// At rest only: the beam charges for chargeTime.
    void fire();
    /// While charging or firing: back to rest with the beam off.
    void stop();
    /// The firing half of stop.
    void stopFiring();

    bool isCharging() const { return isCharging_; }
    bool isFiring() const { return isFiring_; }
    double chargeCount() const { return chargeCount_; }
    double chargeTime;

  protected:
    void afterConstruct() override;

  private:
    bool immediateLaser_;
    double chargeCount_ = 0;
    bool isCharging_ = false;
    bool isFiring_ = false;
};

}  // namespace game
