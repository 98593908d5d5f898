#pragma once

#include <string>

#include "game/powers/PowerBeam.hpp"

namespace game {

/// A laser that fires from its creation to its removal: it cannot be switched, has no sound and never
/// flashes the screen. No sweep removes it.
class PowerLaserBeamEternalImmediate final : public PowerBeam {
  public:
    explicit PowerLaserBeamEternalImmediate(Key key, std::string bodyName = DEFAULT_BODY,
                                            std::string firingClipName = DEFAULT_FIRING_CLIP);

    void update(double dt) override;

    /// Collisions on.
    void startFiring() override;
    /// Nothing: it always fires.
    void startCharging() override {}
    void stop() override {}

  protected:
    void initViews() override;
    void afterConstruct() override;

  private:
    std::string firingClipName_;
};

}  // namespace game
