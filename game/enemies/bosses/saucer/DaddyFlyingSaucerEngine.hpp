#pragma once

#include "game/enemies/pieces/Piece.hpp"

namespace game {

/// One of the four engines on the saucer's middle ring: only the player's powers touch it. 20 damage while it
/// runs switches it off with an explosion; off, it takes nothing until the saucer turns it on again.
class DaddyFlyingSaucerEngine final : public Piece {
  public:
    static constexpr double MAX_DAMAGE = 20;
    static constexpr double CLIP_FPS = 12;
    static constexpr std::size_t VIEW_ON = 0;
    static constexpr std::size_t VIEW_OFF = 1;

    explicit DaddyFlyingSaucerEngine(Key key);

    void initialize(const eng::Params* params) override;
    /// Counts the damage while it runs (a hurt flash, the tap weapon charged by 1, its life kept); never
    /// true.
    bool hit(double value, double chargeValue = 1) override;
    /// Running and whole again.
    void turnOn();
    bool isOn() const;
    double damaged() const { return damaged_; }

  protected:
    void initThing() override;
    void initCollisionInfo() override;
    void initViews() override;
    void afterConstruct() override;

  private:
    double damaged_ = 0;
};

}  // namespace game
