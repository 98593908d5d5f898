#pragma once

#include <cstddef>

#include "game/enemies/pieces/Piece.hpp"

namespace game {

/// One of the rock machine's three wheels. Hits wear down its working life, never its life as a piece: a
/// worn-out wheel breaks (broken still, no body) and stays broken until the villain repairs it.
class DaddyRockMachineWheel final : public Piece {
  public:
    static constexpr double MAX_FUNCTIONING_LIFE = 5;
    static constexpr double CLIP_FPS = 12;
    static constexpr double SHADOW_HEIGHT = 2;
    static constexpr double HIT_DISTORT_FORCE = 0.5;

    explicit DaddyRockMachineWheel(Key key);

    void update(double dt) override;
    /// Wears the wheel down by value; the flash, squash and tap charge of a hit without damage; false.
    bool hit(double value, double chargeValue = 1) override;

    bool isFunctioning() const { return isFunctioning_; }
    /// Working: full working life, the running clip and the body back; broken: the still and no body.
    /// Setting the current value does nothing.
    void setFunctioning(bool on);
    double functioningLife() const { return functioningLife_; }

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;

  private:
    std::size_t animIDFunctioning_ = 0;
    std::size_t animIDNotFunctioning_ = 0;
    double functioningLife_ = MAX_FUNCTIONING_LIFE;
    bool isFunctioning_ = true;
};

}  // namespace game
