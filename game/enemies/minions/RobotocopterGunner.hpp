#pragma once

#include <memory>

#include "game/enemies/minions/Robotocopter.hpp"

namespace game {

class PieceSlot;

/// The copter with a gun that points straight down and fires at a steady rate drawn at construction.
class RobotocopterGunner final : public Robotocopter {
  public:
    static constexpr double MIN_SHOTS_PER_SECOND = 1;
    static constexpr double MAX_SHOTS_PER_SECOND = 2;

    RobotocopterGunner(Key key, Trail trail = {}, double velocity = DEFAULT_VELOCITY);
    RobotocopterGunner(Key key, std::shared_ptr<Trail> trail, double velocity = DEFAULT_VELOCITY);

    /// Shots a second of its gun, in [1, 2).
    double shotsPerSecond() const { return shotsPerSecond_; }
    Piece* gun() const;

  protected:
    void afterConstruct() override;

  private:
    double shotsPerSecond_ = MIN_SHOTS_PER_SECOND;
    std::shared_ptr<PieceSlot> gunSlot_;
};

}  // namespace game
