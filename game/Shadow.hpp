#pragma once

#include <string_view>

#include "game/factories/UncertainTextureSprite.hpp"

namespace game {

/// The dark blot under an object: drawn in group 3, moving down-left and fading as its owner rises.
class Shadow final : public UncertainTextureSprite {
  public:
    static constexpr std::string_view BASIC_SHADOW_NAME = "img_basic_shadow0000";
    static constexpr double MIN_SHADOW_ALPHA = 0.05;
    static constexpr double MAX_SHADOW_ALPHA = 0.3;
    static constexpr double MAX_HEIGHT = 50;

    Shadow();

    void initialize(const eng::Params* params) override;
    /// Lays the picture out from the height and the turn.
    void updateShadow();

    double objectDistFromGround() const { return objectDistFromGround_; }
    /// Above 50 stores 50; lays the picture out again.
    void setObjectDistFromGround(double h);
    double objectRotationInYAxis() const { return objectRotationInYAxis_; }
    /// Ignored unless rotating.
    void setObjectRotationInYAxis(double radians);
    /// Scales the picture in both directions.
    void setScale(double value);

    /// Whether turns given by the owner apply.
    bool rotating = false;

  private:
    double objectDistFromGround_ = 0;
    double objectRotationInYAxis_ = 0;
};

}  // namespace game
