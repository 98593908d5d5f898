#pragma once

#include <memory>

#include "game/enemies/pieces/Piece.hpp"

namespace game {

/// The wheel under a laser head: it rolls, stays upright while the head turns, cannot be hit and hurts
/// nobody.
class LaseRobotoWheel final : public Piece {
  public:
    static constexpr const char* CLIP = "img_roboto_laser_wheel";
    static constexpr double FPS = 12;
    static constexpr double SHADOW_HEIGHT = 1;

    explicit LaseRobotoWheel(Key key, double angle = 0);

    /// Back to its constant angle after the Piece update.
    void update(double dt) override;
    /// Stops rolling; the wheel itself, for chaining at construction.
    LaseRobotoWheel& stop();

  protected:
    void initThing() override;
    /// No category and no mask.
    void initCollisionInfo() override {}
    void initViews() override;
    void afterConstruct() override;

  private:
    double angle_;
};

}  // namespace game
