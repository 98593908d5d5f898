#pragma once

#include <memory>

#include "engine/device/OverlayNode.hpp"

namespace eng {
class OverlayImage;
class OverlayMask;
class Bitmap;
}  // namespace eng

namespace game {

/// The loading panel on the native overlay: a faint copy of the built-in loading picture and a solid copy
/// that fills it from the bottom with the loaded fraction. Sized to the device screen, not to the logical
/// stage.
class PreloaderScreen final : public eng::OverlayNode {
  public:
    /// The built-in picture it shows.
    static constexpr const char* IMAGE = "img_loading";
    /// Share of the native stage's width the picture takes.
    static constexpr double WIDTH_RATIO = 0.6;
    static constexpr double SHADOW_ALPHA = 0.15;

    /// Two copies of the built-in picture.
    PreloaderScreen();
    /// Two copies of the given picture (tests).
    explicit PreloaderScreen(eng::Bitmap picture);
    ~PreloaderScreen() override;

    /// The fraction of the picture shown solid, from its bottom edge up (0 to 1).
    void setPercentage(double p);
    double percentage() const { return percentage_; }

    const eng::OverlayImage& imageShadow() const { return *imageShadow_; }
    const eng::OverlayImage& imageFill() const { return *imageFill_; }
    /// The mask's rectangle, in the panel's px (the panel sits at the stage's origin).
    const eng::OverlayMask& imageMask() const { return *imageMask_; }
    double sWidth() const { return sWidth_; }
    double sHeight() const { return sHeight_; }

  private:
    void build(eng::Bitmap picture);
    void onAddedToStage();
    void placeMask();

    std::shared_ptr<eng::OverlayImage> imageShadow_;
    std::shared_ptr<eng::OverlayImage> imageFill_;
    std::shared_ptr<eng::OverlayMask> imageMask_;
    double sWidth_ = 0;
    double sHeight_ = 0;
    double percentage_ = 0;
};

}  // namespace game
