#pragma once

#include "game/enemies/pieces/Piece.hpp"

namespace game {

/// The crab's one claw: it swings on the body, soaks up the shots that meet it (a blue flash, no harm) and
/// vanishes while it flies as a boomerang.
class CrabClaw final : public Piece {
  public:
    static constexpr double WIDTH = 60;
    static constexpr double HEIGHT = 20;
    static constexpr double SHADOW_HEIGHT = 7;
    /// Degrees either way, once a second.
    static constexpr double SWING = 10;
    static constexpr std::uint32_t HIT_COLOR = 0x8080FF;
    static constexpr double HIT_FLASH_TIME = 0.1;
    static constexpr const char* VANISH_LINE = "vanish";
    static constexpr const char* REAPPEAR_LINE = "reappear claw";

    explicit CrabClaw(Key key);

    void update(double dt) override;
    /// Only a flash: no life lost, no tap charge.
    bool hit(double value, double chargeValue = 1) override;
    /// Collisions off, hidden with its shadow.
    void vanish();
    /// Collisions on, shown with its shadow.
    void reappear();

    double rotationCount() const { return rotationCount_; }

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;

  private:
    double rotationCount_ = 0;
};

}  // namespace game
