#pragma once

#include <memory>

#include "engine/core/ConstructionKey.hpp"
#include "game/Finger.hpp"

namespace game {

class VFX;

/// The avatar's trail as the avatar drives it, drawn by the world effects: dust on the ground
/// (VFXFingerMoveGround) or a wake in water (VFXFingerMoveWater). The avatar's trail base keeps the looping
/// sound, whose volume the avatar sets from its speed; the effect draws the particles and stays while off the
/// view. The effect goes when the trail dies or is dropped.
class VFXFingerTrail final : public FingerTrail {
  public:
    /// A trail with its effect in the running gameplay state.
    static std::shared_ptr<VFXFingerTrail> make(bool water);

    using Key = eng::ConstructionKey<VFXFingerTrail>;
    VFXFingerTrail(Key key, bool water, std::shared_ptr<VFX> effect);
    ~VFXFingerTrail() override;

    void play() override;
    void stop() override;
    void die() override;
    void setPosition(double x, double y) override;

    const std::shared_ptr<VFX>& effect() const { return effect_; }

  private:
    std::shared_ptr<VFX> effect_;
};

}  // namespace game
