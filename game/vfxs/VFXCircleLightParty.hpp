#pragma once

#include <memory>

#include "engine/core/Ref.hpp"
#include "engine/framework/GameObject.hpp"

namespace game {

/// A light show: a beam of light on its master at a steady pace, each turned further than the last, for a
/// while. A plain object of the gameplay state, without a view.
class VFXCircleLightParty final : public eng::GameObject,
                                  public std::enable_shared_from_this<VFXCircleLightParty> {
  public:
    VFXCircleLightParty(eng::Ref<eng::GameObject> master, double interval, double duration = 10);

    /// Adds the show to the gameplay state; returns it. Made with std::make_shared.
    std::shared_ptr<VFXCircleLightParty> play();
    void update(double dt) override;

    double lightBeamInterval;
    double totalDuration;
    double eachLightDelay = 0;
    double eachLightRotationCount = 0;
    /// Beams made so far.
    int beams() const { return beams_; }

  private:
    eng::Ref<eng::GameObject> master_;
    double masterX_ = 0;
    double masterY_ = 0;
    int beams_ = 0;
};

}  // namespace game
