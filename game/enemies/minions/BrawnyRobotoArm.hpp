#pragma once

#include <memory>
#include <vector>

#include "game/enemies/pieces/Piece.hpp"

namespace game {

class PieceSlot;

/// One arm of the brawny robot with three guns that aim and fire on their own; it swings outwards to open
/// and back to close. Life 20, no points of its own: destroyed, it takes its guns with it.
class BrawnyRobotoArm final : public Piece {
  public:
    static constexpr int STATE_OPENING = 0;
    static constexpr int STATE_CLOSING = 1;
    static constexpr double LIFE = 20;
    static constexpr double SHADOW_HEIGHT = 5;
    static constexpr double HIT_DISTORT_FORCE = 0.1;
    static constexpr int GROUP = 6;

    explicit BrawnyRobotoArm(Key key, bool leftArm = true);

    /// Turns towards the open or closed angle.
    void update(double dt) override;
    void open() { currentState_ = STATE_OPENING; }
    void close() { currentState_ = STATE_CLOSING; }

    bool leftArm() const { return leftArm_; }
    int currentState() const { return currentState_; }
    /// The internal rotation the arm turns to in its state.
    double targetRotation() const;
    const std::vector<std::shared_ptr<PieceSlot>>& gunSlots() const { return gunSlots_; }

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;

    double rotationOpen_ = 35;
    double rotationClosed_ = 0;
    double rotationSpeed_ = 30;

  private:
    const char* textureName() const;

    bool leftArm_;
    int currentState_ = STATE_CLOSING;
    std::vector<std::shared_ptr<PieceSlot>> gunSlots_;
};

}  // namespace game
