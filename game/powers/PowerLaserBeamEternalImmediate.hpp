#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/powers/ILaserBeam.hpp"
#include "game/powers/Power.hpp"

namespace game {

/// A laser that fires from its creation to its removal: it cannot be switched, has no sound and never
/// flashes the screen. No sweep removes it.
class PowerLaserBeamEternalImmediate final : public Power, public ILaserBeam {
  public:
    static constexpr double DAMAGE_PER_SECOND = 4;
    static constexpr const char* DEFAULT_BODY = "pe_power_std_laser";
    static constexpr const char* DEFAULT_FIRING_CLIP = "img_power_laser_std_firing";

    explicit PowerLaserBeamEternalImmediate(Key key, std::string bodyName = DEFAULT_BODY,
                                            std::string firingClipName = DEFAULT_FIRING_CLIP);

    void update(double dt) override;
    void destroy() override;

    /// Collisions on.
    void startFiring() override;
    /// Nothing: it always fires.
    void startCharging() override {}
    void stop() override {}
    Thing& getThing() override { return *this; }
    void die(bool reward) override { Power::die(reward); }

    std::size_t numTouching() const { return touching_.size(); }

    double damagePerSecond = DAMAGE_PER_SECOND;

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    void handleBeginContactWithThing(Thing& thing) override;
    void handleEndContactWithThing(Thing& thing) override;

  private:
    std::vector<eng::Ref<Thing>> touching_;
    std::string bodyName_;
    std::string firingClipName_;
    bool removed_ = false;
};

}  // namespace game
