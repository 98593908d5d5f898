#pragma once

#include <memory>
#include <vector>

#include "game/vfxs/VFX.hpp"

namespace eng {
class Texture;
}

namespace game {

/// One bolt of the yellow tempest: three frames, one from each texture set, that flash again at a new angle
/// each time they have run, until the power tells it to die.
class VFXYellowThunder final : public VFX {
  public:
    static constexpr double FPS = 30;

    explicit VFXYellowThunder(Key key);

    /// Vertical scale size x 0.15 + 0.1, horizontal 0.75 of that.
    void setThunderSize(double size);
    void play() override;
    void die() override;

  private:
    static std::shared_ptr<eng::MovieClip> makeClip();

    bool replaying_ = true;
};

}  // namespace game
