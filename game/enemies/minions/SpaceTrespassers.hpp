#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/enemies/pieces/Piece.hpp"

namespace game {

class SpaceRoboto;
class Wave;

/// The invader formation: an invisible controller, its origin the top-left slot, that carries width x height
/// small robots in slots 20 px apart. It marches across the top of the view in 15 px steps every 0.75 s,
/// drops 15 px at each side, fires once a second from the lowest robot of a random column, and once its
/// lowest robot would pass the limit line it shivers, gathers at the centre and drops out of the world.
/// Every robot destroyed for points pays the wave award "A LITTLE HOMAGE".
class SpaceTrespassers final : public Piece {
  public:
    /// Screen y the lowest robot may not pass.
    static constexpr double LIMIT_LINE = 150;
    static constexpr double SPACE_BETWEEN_ROBOTS = 5;
    static constexpr double SLOT_WIDTH = 15;
    static constexpr double SLOT_HEIGHT = 15;
    /// Slots lie this far apart.
    static constexpr double SLOT_STEP_X = SLOT_WIDTH + SPACE_BETWEEN_ROBOTS;
    static constexpr double SLOT_STEP_Y = SLOT_HEIGHT + SPACE_BETWEEN_ROBOTS;
    static constexpr double MOVE_DISTANCE = 15;
    /// Pixels per second toward a step's target; the retreat goes twice as fast.
    static constexpr double MOVE_VELOCITY = 100;
    static constexpr double SHOOT_TIME = 1;
    /// Seconds between steps unless set otherwise.
    static constexpr double MOVE_DELAY = 0.75;
    /// How near the screen's sides the outermost robot may come.
    static constexpr double SIDE_MARGIN = 10;
    /// The downward step checks the lowest robot this far below its place (a step and half a slot).
    static constexpr double LOWEST_ROBOT_REACH = MOVE_DISTANCE + SLOT_HEIGHT / 2;
    static constexpr std::int32_t WAVE_AWARD = 1000;
    static constexpr const char* WAVE_MESSAGE = "A LITTLE HOMAGE";
    static constexpr double TREMBLE_FORCE = 0.5;
    static constexpr double TREMBLE_TIME = 1;

    explicit SpaceTrespassers(Key key, int width = 6, int height = 4);

    bool isInGame() const override { return false; }
    void onDieVFX() override {}
    void update(double dt) override;

    /// Seconds between steps; 0 or less makes one step in every update.
    double moveDelay = MOVE_DELAY;

    // ---- queries ------------------------------------------------------------------------------------------
    int columns() const { return trespassersWidth_; }
    int rows() const { return trespassersHeight_; }
    /// The robot of that column and row (row 0 at the top) while it lives, else null.
    SpaceRoboto* robot(int column, int row) const;
    /// Robots alive.
    int livingRobots() const;
    double targetX() const { return targetX_; }
    double targetY() const { return targetY_; }
    bool goingRight() const { return goingRight_; }
    bool moveDownNext() const { return moveDownNext_; }
    bool running() const { return running_; }
    bool quitting() const { return quitting_; }
    double totalWidth() const { return totalWidth_; }
    const std::shared_ptr<Wave>& wave() const { return wave_; }

  protected:
    void initThing() override;
    void initCollisionInfo() override {}
    void afterConstruct() override;

  private:
    void move();
    void moveDown();
    SpaceRoboto* getRightmost() const;
    SpaceRoboto* getLeftmost() const;
    SpaceRoboto* getBottom() const;
    void runAway();
    void tremble();
    void shoot(int column);
    /// No robot left: the formation ends, for points unless it is below the view.
    void end();

    int trespassersWidth_;
    int trespassersHeight_;
    // By column, then row; an entry reads as gone once its robot is removed.
    std::vector<std::vector<eng::Ref<SpaceRoboto>>> trespassers_;
    std::shared_ptr<Wave> wave_;
    double totalWidth_;
    double timeCount_ = 0;
    double shootCount_ = 0;
    bool goingRight_ = true;
    bool moveDownNext_ = false;
    double targetX_;
    double targetY_ = 0;
    bool running_ = false;
    bool quitting_ = false;
};

}  // namespace game
