/*
 * Stacks two images of one picture, a faint one and a solid one behind a clipping mask, and
 * resizes the mask to show progress. Layout waits until the panel joins a stage, since the sizes
 * come from there. setPercentage may be called earlier: the fraction is kept and applied again at
 * layout.
 */
#include "game/menu/preload/PreloaderScreen.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/device/OverlayImage.hpp"
#include "engine/device/OverlayMask.hpp"
#include "engine/device/OverlayStage.hpp"
#include "tools/assetgen/include/EmbeddedImages.hpp"

namespace game {

namespace {

eng::Bitmap builtInPicture() {
    const auto* bytes = eng::embeddedImage(PreloaderScreen::IMAGE);
    if (!bytes) throw std::runtime_error(std::string("no built-in image ") + PreloaderScreen::IMAGE);
    return eng::OverlayImage::decodePng(bytes->data(), bytes->size(), PreloaderScreen::IMAGE);
}

}  // namespace

PreloaderScreen::PreloaderScreen() {
    build(builtInPicture());
}

PreloaderScreen::PreloaderScreen(eng::Bitmap picture) {
    build(std::move(picture));
}

PreloaderScreen::~PreloaderScreen() = default;

void PreloaderScreen::build(eng::Bitmap picture) {
    imageShadow_ = std::make_shared<eng::OverlayImage>(std::move(picture));
    imageShadow_->setAlpha(SHADOW_ALPHA);
    // Made from the shadow's texture, so the picture is decoded once for both images.
    imageFill_ = std::make_shared<eng::OverlayImage>(imageShadow_->texture());
    imageMask_ = std::make_shared<eng::OverlayMask>();
    add(imageShadow_);
    imageMask_->add(imageFill_);
    add(imageMask_);
    addedToStage.add([this] { onAddedToStage(); });
}

void PreloaderScreen::onAddedToStage() {
    const auto* nativeStage = stage();
    if (!nativeStage) return;
    sWidth_ = nativeStage->width();
    sHeight_ = nativeStage->height();
    imageShadow_->scaleToWidth(sWidth_ * WIDTH_RATIO);
    imageShadow_->setPosition((sWidth_ - imageShadow_->width()) / 2, (sHeight_ - imageShadow_->height()) / 2);
    // The fill must match the shadow's box exactly, because placeMask works from the shadow alone.
    imageFill_->setSize(imageShadow_->width(), imageShadow_->height());
    imageFill_->setPosition(imageShadow_->x(), imageShadow_->y());
    placeMask();
}

void PreloaderScreen::setPercentage(double p) {
    percentage_ = std::clamp(p, 0.0, 1.0);
    placeMask();
}

void PreloaderScreen::placeMask() {
    // The mask keeps its bottom on the picture's bottom edge and grows upwards.
    const double h = imageShadow_->height() * percentage_;
    const double bottom = imageShadow_->y() + imageShadow_->height();
    // With the picture at y = 100 and 200 px high, a fraction of 0.25 gives h = 50 and a clip from
    // y = 250 down to 300.
    imageMask_->setClip({imageShadow_->x(), bottom - h, imageShadow_->width(), h});
}

}  // namespace game
