#pragma once

#include "game/enemies/pieces/Piece.hpp"

namespace game {

/// The catapult's eye, moved by its slot: it shows the catapult's mood. It is never updated, cannot be hit
/// and hurts nobody.
class RobotoCatapultEye final : public Piece {
  public:
    explicit RobotoCatapultEye(Key key);

    void attack();
    void desperate();

    std::size_t viewIdle() const { return viewIdle_; }
    std::size_t viewAttack() const { return viewAttack_; }
    std::size_t viewDesperate() const { return viewDesperate_; }

  protected:
    /// No category and no mask.
    void initCollisionInfo() override {}
    void initViews() override;
    void afterConstruct() override;

  private:
    std::size_t viewIdle_ = 0;
    std::size_t viewAttack_ = 0;
    std::size_t viewDesperate_ = 0;
};

}  // namespace game
