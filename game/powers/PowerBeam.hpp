#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/powers/ILaserBeam.hpp"
#include "game/powers/Power.hpp"

namespace game {

/// What the enemies' beams share: a body of their own that no sweep removes, hurting the avatar at once on
/// contact and, while they fire, burning every button and prop they touch at damagePerSecond. Their owner
/// drives them.
class PowerBeam : public Power, public ILaserBeam {
  public:
    static constexpr double DAMAGE_PER_SECOND = 4;
    static constexpr const char* DEFAULT_BODY = "pe_power_std_laser";
    static constexpr const char* DEFAULT_FIRING_CLIP = "img_power_laser_std_firing";

    void destroy() override;
    Thing& getThing() override { return *this; }
    void die(bool reward) override { Power::die(reward); }

    /// The things touched now.
    std::size_t numTouching() const { return touching_.size(); }

    double damagePerSecond = DAMAGE_PER_SECOND;

  protected:
    PowerBeam(Key key, std::string bodyName);
    void initThing() override;
    void handleBeginContactWithThing(Thing& thing) override;
    void handleEndContactWithThing(Thing& thing) override;
    /// Every thing touched loses this frame's share of the damage.
    void burnTouching(double dt);

  private:
    std::vector<eng::Ref<Thing>> touching_;
    std::string bodyName_;
    bool removed_ = false;
};

}  // namespace game
