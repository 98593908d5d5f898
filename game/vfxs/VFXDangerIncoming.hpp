#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Ref.hpp"
#include "game/vfxs/VFX.hpp"

namespace eng {
class MovieClip;
class Sprite;
}  // namespace eng

namespace game {

class FingerTextField;

/// The danger marker over a spirit attack: four corners closing in, a fading burst of warning signs and a
/// countdown that beeps at each new number. Never played; it lives as long as its dependent.
class VFXDangerIncoming final : public VFX {
  public:
    static constexpr std::uint32_t RED_COLOR = 0xFF4477;
    static constexpr std::uint32_t PALE_COLOR = 0xFFEEFF;
    static constexpr double MAXIMUM_TREMBLE = 5;
    static constexpr double SQUARE_SIZE = 25;
    static constexpr double CLOSED_SIZE = 5;
    static constexpr int NUMBER_OF_FLAGS = 5;

    explicit VFXDangerIncoming(Key key, eng::Ref<eng::GameObject> dependent, double time = 3);

    void update(double dt) override;
    double closedRatio() const { return closedRatio_; }
    void setClosedRatio(double ratio);

    const std::shared_ptr<eng::MovieClip>& leftUpperCorner() const { return corners_[0]; }
    const std::shared_ptr<eng::MovieClip>& rightUpperCorner() const { return corners_[1]; }
    const std::shared_ptr<eng::MovieClip>& leftDownCorner() const { return corners_[2]; }
    const std::shared_ptr<eng::MovieClip>& rightDownCorner() const { return corners_[3]; }
    const std::shared_ptr<eng::Sprite>& omgLookAtMe() const { return burst_; }
    const std::shared_ptr<FingerTextField>& counter() const { return counter_; }
    const std::shared_ptr<eng::Sprite>& container() const { return container_; }
    int counterNumberBefore() const { return counterNumberBefore_; }
    double maxTime() const { return maxTime_; }

    void destroy() override;

  private:
    std::array<std::shared_ptr<eng::MovieClip>, 4>
        corners_;  // upper left, upper right, lower left, lower right
    std::shared_ptr<eng::Sprite> burst_;
    std::shared_ptr<FingerTextField> counter_;
    int counterNumberBefore_;
    double maxTime_;
    std::shared_ptr<eng::Sprite> container_;
    std::shared_ptr<eng::Sprite> root_;  // the view, on the marker's position; the container trembles in it
    double closedRatio_ = 0;
    eng::Ref<eng::GameObject> master_;
};

}  // namespace game
