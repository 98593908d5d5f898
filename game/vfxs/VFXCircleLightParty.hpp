#pragma once

#include <memory>

#include "engine/core/ConstructionKey.hpp"
#include "engine/core/Ref.hpp"
#include "engine/framework/GameObject.hpp"

namespace game {

/// A light show: a beam of light on its master at a steady pace, each turned further than the last, for a
/// while. A plain object of the gameplay state, without a view.
class VFXCircleLightParty final : public eng::GameObject,
                                  public std::enable_shared_from_this<VFXCircleLightParty> {
  public:
    using Key = eng::ConstructionKey<VFXCircleLightParty>;

    /// Makes the show and plays it (adds it to the gameplay state); the one way to make one.
    static std::shared_ptr<VFXCircleLightParty> make(eng::Ref<eng::GameObject> master, double interval,
                                                     double duration = 10);

    VFXCircleLightParty(Key key, eng::Ref<eng::GameObject> master, double interval, double duration);
    void update(double dt) override;

    double lightBeamInterval;
    double totalDuration;
    double eachLightDelay = 0;
    double eachLightRotationCount = 0;
    /// Beams made so far.
    int beams() const { return beams_; }

  private:
    std::shared_ptr<VFXCircleLightParty> play();

    eng::Ref<eng::GameObject> master_;
    double masterX_ = 0;
    double masterY_ = 0;
    int beams_ = 0;
};

}  // namespace game
