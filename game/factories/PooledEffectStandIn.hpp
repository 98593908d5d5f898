#pragma once

#include "engine/framework/GameObject.hpp"

namespace game {

/// Fills an effect pool until the effect's own class is registered: it ends at its first update.
class PooledEffectStandIn final : public eng::GameObject {
  public:
    PooledEffectStandIn() : eng::GameObject("pooledEffect") {}
    void initialize(const eng::Params* params) override;
    void update(double dt) override;
};

}  // namespace game
