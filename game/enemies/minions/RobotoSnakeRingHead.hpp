#pragma once

#include "game/enemies/minions/RobotoSnakeRing.hpp"

namespace game {

/// The snake's head: tougher, worth more, with its own shadow, and tracked by the edge warnings.
class RobotoSnakeRingHead final : public RobotoSnakeRing {
  public:
    static constexpr double LIFE = 12;
    static constexpr std::int32_t POINTS = 100;

    RobotoSnakeRingHead(Key key, double x = 0, double y = 0, double startDir = 0, double startTime = 0,
                        std::uint32_t tailSize = 0);

    /// The Thing initialisation, then the edge warnings.
    void initialize(const eng::Params* params) override;

  protected:
    const char* bodyName() const override { return "pe_roboto_snake_ring_head"; }
    const char* clipName() const override { return "img_roboto_snake_ring_head"; }
    void takeLifeAndPoints() override;
    void takeShadow() override;
};

}  // namespace game
