#pragma once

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

}  // namespace game
