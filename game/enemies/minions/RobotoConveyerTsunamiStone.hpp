#pragma once

#include "game/enemies/minions/RobotoConveyer.hpp"

namespace game {

/// A one-slot carrier that crosses the screen back and forth at one height with a tsunami stone, which is
/// not a rider: the carrier itself never becomes vulnerable. Told to die, it dies only within 10 px of the
/// view; otherwise, and in any case the first time, it stops crossing and slides off the nearer side.
class RobotoConveyerTsunamiStone final : public RobotoConveyer {
  public:
    static constexpr double ENTRY_X = -20;
    static constexpr double RIGHT_POINT = 0.95;
    static constexpr double LEFT_POINT = 0.05;
    static constexpr double DIE_MARGIN = 10;
    static constexpr double LEAVE_TIME = 1;
    static constexpr double LEAVE_LEFT_X = -50;
    static constexpr double LEAVE_RIGHT_X = 210;
    /// World x below which it leaves by the left.
    static constexpr double MIDDLE_X = 80;

    explicit RobotoConveyerTsunamiStone(Key key, double screenY = 40, double tweenTime = 2);

    void die(bool reward) override;

    Thing* stone() const { return stone_.get(); }

  protected:
    void afterConstruct() override;

  private:
    eng::Ref<Thing> stone_;
};

}  // namespace game
