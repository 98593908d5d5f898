#pragma once

#include "game/factories/VariousThingsFactory.hpp"

namespace game {

/// The per-class pool of safe-ground tiles: a tile going back hides its contour.
class VariousSafeGroundsFactory final : public VariousThingsFactory {
  public:
    explicit VariousSafeGroundsFactory(eng::State& stateToAdd)
        : VariousThingsFactory(stateToAdd, "safeGroundFactory") {}

  protected:
    void handleDispose(eng::GameObject& obj) override;
};

}  // namespace game
