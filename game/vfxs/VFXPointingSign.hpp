#pragma once

#include <cstdint>
#include <memory>

#include "game/vfxs/VFX.hpp"

namespace eng {
class Image;
class Sprite;
}  // namespace eng

namespace game {

class FingerTextField;

/// The bobbing "HOLD" sign with a pulsing arrow over an altar button. Never played and never removed off the
/// view; it fades out and goes once slowlyDie is set.
class VFXPointingSign final : public VFX {
  public:
    static constexpr std::uint32_t COLOR = 0xFFFF12;
    static constexpr double FADE_SPEED = 4;

    /// The item is not used.
    VFXPointingSign(Key key, double x, double y, const void* item = nullptr);

    void update(double dt) override;

    const std::shared_ptr<eng::Sprite>& spr() const { return spr_; }
    const std::shared_ptr<FingerTextField>& text() const { return text_; }

    std::shared_ptr<eng::Image> arrow;
    double colorCount = 0;
    bool slowlyDie = false;
    std::uint32_t myColor = COLOR;

  private:
    std::shared_ptr<eng::Sprite> root_;  // the view, on the sign's position; spr_ bobs inside it
    std::shared_ptr<eng::Sprite> spr_;
    std::shared_ptr<FingerTextField> text_;
    double textPositionCount_ = 0;
};

}  // namespace game
