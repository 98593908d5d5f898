#pragma once

#include "game/enemies/minions/RobotoSnakeRing.hpp"

namespace game {

/// The snake's head: tougher, worth more, with its own shadow, and tracked by the edge warnings.
class RobotoSnakeRingHead final : public RobotoSnakeRing {
  public:
    static constexpr double LIFE = 12;
    static constexpr std::int32_t POINTS = 100;

    /// With the record's defaults: at the screen's corner, without a tail.
    explicit RobotoSnakeRingHead(Key key);
    RobotoSnakeRingHead(Key key, const Settings& settings);

    /// The Thing initialisation, then the edge warnings.
    void initialize(const eng::Params* params) override;

  protected:
    const char* bodyName() const override { return "pe_roboto_snake_ring_head"; }
    const char* clipName() const override { return "img_roboto_snake_ring_head"; }
    void takeLifeAndPoints() override;
    void takeShadow() override;
};

}  // namespace game
