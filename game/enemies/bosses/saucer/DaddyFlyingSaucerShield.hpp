#pragma once

#include "game/enemies/pieces/Piece.hpp"

namespace game {

/// The energy dome over the cockpit: its touch hurts the avatar, the player's powers are spent on it without
/// effect. Raised with a pink flash, dropped when the saucer breaks.
class DaddyFlyingSaucerShield final : public Piece {
  public:
    static constexpr int GROUP = 9;
    static constexpr double REST_ALPHA = 0.4;
    static constexpr double ACTIVATE_FADE = 2;
    static constexpr std::uint32_t FLASH_COLOR = 0xFF88CC;

    explicit DaddyFlyingSaucerShield(Key key);

    void initialize(const eng::Params* params) override;
    bool hit(double value, double chargeValue = 1) override;
    void destroy() override;
    void activate();
    void deactivate();
    double alpha() const;

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
};

}  // namespace game
