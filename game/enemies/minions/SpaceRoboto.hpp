#pragma once

#include "game/enemies/pieces/Piece.hpp"

namespace game {

/// One small robot of the invader formation: type 0, 1 or 2 (10, 20 or 30 points), life 5. It shakes once in
/// every step cycle of its formation, at a moment set by its type, so the rows seem to march, and fires
/// straight down when its formation tells it to.
class SpaceRoboto final : public Piece {
  public:
    static constexpr double LIFE = 5;
    static constexpr std::int32_t BASE_POINTS = 10;
    static constexpr std::int32_t POINTS_PER_TYPE = 10;
    static constexpr int MAX_TYPE = 2;
    /// The group of a robot on its own; mounted it takes its formation's.
    static constexpr unsigned GROUP = 8;
    static constexpr double SHADOW_HEIGHT = 20;
    /// The formation's step cycle that the shaking follows.
    static constexpr double DEFAULT_MOVE_DELAY = 0.75;

    /// Types outside 0..2 are taken as the nearest one.
    explicit SpaceRoboto(Key key, int type = 0, double moveDelay = DEFAULT_MOVE_DELAY);

    void update(double dt) override;
    /// A small plasma shot straight down from the robot.
    void shoot();

    int type() const { return myType_; }
    double trembleTime() const { return trembleTime_; }
    double trembleCount() const { return trembleCount_; }

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;

  private:
    int myType_;
    double moveDelay_;
    double trembleTime_;
    bool trembled_ = false;
    double trembleCount_ = 0;
};

}  // namespace game
