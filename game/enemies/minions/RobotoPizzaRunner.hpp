#pragma once

#include "game/enemies/minions/BasePizza.hpp"

namespace game {

/// A pizza robot that runs down the screen at 35 px/s with the self-destroying gun, which blows up 100 px
/// below the top of the view; disarmed, it notices and speeds away downwards (60 px/s more every second). It
/// never stops. With waitForScreen it stands still until it has first come into view.
class RobotoPizzaRunner final : public BasePizza {
  public:
    static constexpr double PIZZA_VELOCITY = 35;
    static constexpr double DESPERATION_ACCELERATION = 60;

    explicit RobotoPizzaRunner(Key key, bool waitForScreen = false);

    void update(double dt) override;
    bool waitForScreen() const { return waitForScreen_; }

  protected:
    void initViews() override;
    std::shared_ptr<Piece> makeNosePiece() override;

  private:
    bool waitForScreen_;
};

}  // namespace game
