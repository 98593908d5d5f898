#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerPiece.hpp"

namespace game {

class DaddyFlyingSaucerEngine;

/// The saucer's middle ring: it turns clockwise and, once risen, carries the four engines the player shoots
/// off. It holds its entrance over once, 3 s after it rose, and tells when every engine is off.
class DaddyFlyingSaucerBaseEngines final : public DaddyFlyingSaucerPiece {
  public:
    static constexpr int N_ENGINES = 4;
    static constexpr double FINISH_AFTER = 3;
    static constexpr double ENGINE_RADIUS = 47.5;

    explicit DaddyFlyingSaucerBaseEngines(Key key);

    void update(double dt) override;
    /// Every engine whole and running again.
    void enginesOn();
    bool areEnginesDead() const { return enginesDead_; }
    /// The engines still mounted (none before the ring rose).
    std::vector<DaddyFlyingSaucerEngine*> engines() const;
    int enginesTurnedOn() const { return enginesTurnedOn_; }

  protected:
    void initThing() override;
    void onAppeared() override;

  private:
    std::vector<eng::Ref<DaddyFlyingSaucerEngine>> engines_;
    bool enginesDead_ = false;
    int enginesTurnedOn_ = 0;
};

}  // namespace game
