#pragma once

#include "game/enemies/pieces/Piece.hpp"

namespace game {

/// The band of force across the front of the rock machine while it drives: shots are spent on it for
/// nothing, and touching it hurts. It is drawn fainter before the first repair.
class DaddyRockMachineShield final : public Piece {
  public:
    static constexpr double START_OPACITY = 0.3;
    static constexpr double ACTIVE_OPACITY = 0.4;

    explicit DaddyRockMachineShield(Key key);

    /// Nothing: no flash, no tap charge; false.
    bool hit(double value, double chargeValue = 1) override;
    /// Shown at its full opacity, with its body.
    void activate();
    /// Invisible and bodiless.
    void deactivate();
    double opacity() const;

  protected:
    void initThing() override;
    void initViews() override;
};

}  // namespace game
