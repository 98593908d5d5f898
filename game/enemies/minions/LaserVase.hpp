#pragma once

#include <memory>

#include "game/enemies/pieces/Piece.hpp"
#include "game/enemies/pieces/weapons/OffsetAssistant.hpp"

namespace game {

class ILaserBeam;

/// A stand that fires an endless beam sideways (the runaway villain drops it). Shots are spent on it without
/// harm; its touch hurts as any enemy's; it goes when everyone should die.
class LaserVase final : public Piece {
  public:
    static constexpr double DISTANCE_FROM_CENTER = 10;
    static constexpr double SHADOW_HEIGHT = 2;
    static constexpr unsigned BEAM_GROUP = 6;

    /// The beam's direction in degrees (0 down, 90 left, 270 right).
    explicit LaserVase(Key key, double laserDirection = 270);

    /// Ignored: no damage, no flash, no charge.
    bool hit(double value, double chargeValue = 1) override;
    /// The beam dies without reward, then the removal.
    void destroy() override;
    void setX(double v) override;
    void setY(double v) override;

    ILaserBeam* laser() const { return laser_.get(); }
    double laserDirection() const { return laserDirection_; }

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;

  private:
    void placeBeam();

    double laserDirection_;
    OffsetAssistant laserOffsetAssistant_;
    std::shared_ptr<ILaserBeam> laser_;
};

}  // namespace game
