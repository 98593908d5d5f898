#pragma once

#include <string>

#include "engine/framework/GameObject.hpp"
#include "game/Thing.hpp"

namespace game {

/// Fills a shot pool until the shot's own class is registered with Factories: a bare pooled Thing that leaves
/// when it goes out of view.
class PooledShotStandIn final : public Thing {
  public:
    explicit PooledShotStandIn(Key key) : Thing(key, "pooledShot", nullptr, Adding::Later) {}

  protected:
    void initThing() override;
};

/// Fills an effect pool until the effect's own class is registered: it ends at its first update.
class PooledEffectStandIn final : public eng::GameObject {
  public:
    PooledEffectStandIn() : eng::GameObject("pooledEffect") {}
    void initialize(const eng::Params* params) override;
    void update(double dt) override;
};

}  // namespace game
