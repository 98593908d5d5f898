#pragma once

#include "game/enemies/bosses/saucer/DaddyFlyingSaucerPiece.hpp"

namespace game {

/// The saucer's top ring, under the cockpit: it carries the shield. It holds its entrance over on every frame
/// once it has stood risen for 3 s.
class DaddyFlyingSaucerBaseShield final : public DaddyFlyingSaucerPiece {
  public:
    static constexpr double FINISH_AFTER = 3;

    explicit DaddyFlyingSaucerBaseShield(Key key);

    void update(double dt) override;

  protected:
    void initThing() override;
};

}  // namespace game
