/*
 * Builds a grid of robots mounted on one moving controller and steers them all by moving its
 * origin. Two clocks run in update: one picks a new target place at each step, the other fires
 * shots. Between steps the origin glides toward the target, until a step down finds the lowest
 * robot too low and starts the retreat, first to the centre and then downward. Steps go on during
 * the retreat, since move is also where an empty grid is noticed and ended.
 */
#include "game/enemies/minions/SpaceTrespassers.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.hpp"
#include "game/StageSize.hpp"
#include "game/enemies/minions/SpaceRoboto.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "game/levels/Wave.hpp"

namespace game {

namespace {

/// The robot type of a row: 2, 2, 1 and 0 from the top of a four-row formation.
int typeOfRow(int row) {
    // Row 0 gives 3 - 0.33, cut to 2; row 1 gives 3 - 1 = 2; row 2 gives 3 - 1.67, cut to 1; row 3
    // gives 3 - 2.33, cut to 0. A fifth row gives 3, which SpaceRoboto clamps to 2.
    return static_cast<int>(3 - std::fmod((2.0 * row + 1) / 3, 3.0));
}

/// Moves a value toward a target by at most step.
double approach(double value, double target, double step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

}  // namespace

// Negative sizes count as 0. The width runs from the first slot to the last, so six columns give
// 100 px, not 120.
SpaceTrespassers::SpaceTrespassers(Key key, int width, int height)
    : Piece(key, "spaceTrespassers"),
      trespassersWidth_(std::max(0, width)),
      trespassersHeight_(std::max(0, height)),
      totalWidth_((trespassersWidth_ - 1) * SLOT_STEP_X),
      targetX_(StageSize::WIDTH / 2 - trespassersWidth_ * SLOT_STEP_X / 2) {}

void SpaceTrespassers::initThing() {
    Piece::initThing();
    // A point that touches nothing: the robots are the bodies.
    setSize(1, 1);
}

void SpaceTrespassers::afterConstruct() {
    Piece::afterConstruct();
    wave_ = std::make_shared<Wave>(WAVE_AWARD, WAVE_MESSAGE);
    trespassers_.assign(static_cast<std::size_t>(trespassersWidth_), {});
    for (int c = 0; c < trespassersWidth_; ++c) {
        for (int r = 0; r < trespassersHeight_; ++r) {
            // Each robot copies the delay here, so a later change of moveDelay alters the steps
            // but not the shaking.
            auto robot = Thing::create<SpaceRoboto>(typeOfRow(r), moveDelay);
            mountSlot({.offsetX = c * SLOT_STEP_X, .offsetY = r * SLOT_STEP_Y}, robot);
            // All robots join the wave before it is started below.
            wave_->addThing(*robot);
            trespassers_[static_cast<std::size_t>(c)].emplace_back(robot);
        }
    }
    wave_->startWave();
}

SpaceRoboto* SpaceTrespassers::robot(int column, int row) const {
    // The bounds test lets callers pass a column that does not exist, as shoot may in a formation
    // of width 0.
    if (column < 0 || column >= trespassersWidth_ || row < 0 || row >= trespassersHeight_) return nullptr;
    auto* r = trespassers_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)].get();
    return r && !r->killed() ? r : nullptr;
}

int SpaceTrespassers::livingRobots() const {
    int n = 0;
    for (int c = 0; c < trespassersWidth_; ++c)
        for (int r = 0; r < trespassersHeight_; ++r)
            if (robot(c, r)) ++n;
    return n;
}

SpaceRoboto* SpaceTrespassers::getRightmost() const {
    // Columns are the outer loop, so a robot in any row of the last occupied column will do; empty
    // columns on the way are skipped.
    for (int c = trespassersWidth_ - 1; c >= 0; --c)
        for (int r = 0; r < trespassersHeight_; ++r)
            if (auto* found = robot(c, r)) return found;
    return nullptr;
}

SpaceRoboto* SpaceTrespassers::getLeftmost() const {
    for (int c = 0; c < trespassersWidth_; ++c)
        for (int r = 0; r < trespassersHeight_; ++r)
            if (auto* found = robot(c, r)) return found;
    return nullptr;
}

SpaceRoboto* SpaceTrespassers::getBottom() const {
    for (int r = trespassersHeight_ - 1; r >= 0; --r)
        for (int c = 0; c < trespassersWidth_; ++c)
            if (auto* found = robot(c, r)) return found;
    return nullptr;
}

void SpaceTrespassers::update(double dt) {
    Piece::update(dt);
    if (killed()) return;

    timeCount_ += dt;
    if (moveDelay <= 0) {
        // No delay would make the step loop below endless: one step an update instead.
        timeCount_ = 0;
        move();
    } else {
        // A long frame makes up its missed steps: 1.6 s on the clock gives two steps and leaves
        // 0.1 s. A step can end the formation, hence the second condition.
        while (timeCount_ > moveDelay && !killed()) {
            timeCount_ -= moveDelay;
            move();
        }
    }
    if (killed()) return;

    shootCount_ += dt;
    while (shootCount_ > SHOOT_TIME) {
        shootCount_ -= SHOOT_TIME;
        // The column is drawn from all columns, so a draw that hits an emptied one fires nothing
        // and the fire thins out as columns die.
        shoot(static_cast<int>(eng::random01() * trespassersWidth_));
    }

    // First part of the retreat: sideways only, ignoring the step targets. The frame that reaches
    // or crosses the centre shakes the robots and sets quitting_, and the fall begins with the
    // next update.
    if (running_ && !quitting_) {
        const double centre = StageSize::WIDTH / 2 - totalWidth_ / 2;
        const double step = 2 * MOVE_VELOCITY * dt;
        double sx = screenX();
        bool reached;
        if (sx < centre) {
            sx += step;
            reached = sx >= centre;
        } else {
            sx -= step;
            reached = sx <= centre;
        }
        setScreenX(sx);
        if (reached) {
            tremble();
            quitting_ = true;
        }
        return;
    }
    if (quitting_) {
        setY(y() + MOVE_VELOCITY * dt);
        return;
    }
    const double step = MOVE_VELOCITY * dt;
    setScreenPosition(approach(screenX(), targetX_, step), approach(screenY(), targetY_, step));
}

void SpaceTrespassers::move() {
    if (moveDownNext_) {
        moveDown();
        return;
    }
    SpaceRoboto* outermost = goingRight_ ? getRightmost() : getLeftmost();
    if (!outermost) {
        end();
        return;
    }
    // Distance from the origin to the outermost living robot, so that the robot and not the grid
    // meets the margin. With the two left columns gone it is 40, and the origin may go on to -30
    // before the robot stands at 10.
    const double d = outermost->x() - x();
    if (goingRight_) {
        targetX_ = screenX() + MOVE_DISTANCE;
        const double limit = StageSize::WIDTH - SIDE_MARGIN - d;
        if (targetX_ >= limit) {
            targetX_ = limit;
            // The target is cut to the limit, and the next step goes down instead of sideways.
            moveDownNext_ = true;
        }
    } else {
        targetX_ = screenX() - MOVE_DISTANCE;
        const double limit = SIDE_MARGIN - d;
        if (targetX_ <= limit) {
            targetX_ = limit;
            moveDownNext_ = true;
        }
    }
}

void SpaceTrespassers::moveDown() {
    moveDownNext_ = false;
    const auto* lowest = getBottom();
    // The reach is 15 + 7.5 = 22.5, so a lowest robot below screen y 127.5 starts the retreat
    // instead of another step down.
    if (!lowest || lowest->screenY() + LOWEST_ROBOT_REACH > LIMIT_LINE)
        runAway();
    else
        targetY_ = screenY() + MOVE_DISTANCE;
    goingRight_ = !goingRight_;
}

void SpaceTrespassers::runAway() {
    tremble();
    const auto* right = getRightmost();
    const auto* left = getLeftmost();
    // Measured again over the living robots, because the centring in update uses this width.
    totalWidth_ = right && left ? right->x() - left->x() : 0;
    running_ = true;
}

void SpaceTrespassers::tremble() {
    for (int c = 0; c < trespassersWidth_; ++c)
        for (int r = 0; r < trespassersHeight_; ++r)
            if (auto* found = robot(c, r)) found->effectDistort(TREMBLE_FORCE, TREMBLE_TIME);
}

void SpaceTrespassers::shoot(int column) {
    for (int r = trespassersHeight_ - 1; r >= 0; --r) {
        if (auto* found = robot(column, r)) {
            found->shoot();
            return;
        }
    }
}

void SpaceTrespassers::end() {
    die(!(screenY() > StageSize::HEIGHT));
}

}  // namespace game
