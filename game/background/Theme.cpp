/*
 * Supplies the fallbacks the chapter themes build on: a placeholder strip whenever a strip's
 * textures are missing, and helpers that pick strips and props by name prefix. Strips circulate:
 * one handed out comes back through returnBackgroundImage(), which sorts it by its texture into
 * the placeholder spares, the kind's stock, or neither. All placeholders of a theme share one
 * texture, built on first use, and that identity is how they are recognised.
 */
#include "game/background/Theme.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Bitmap.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "game/FingerAssets.hpp"
#include "game/StageSize.hpp"

namespace game {

namespace {

// The bitmap's 0xRRGGBBAA from an 0xAARRGGBB colour.
std::uint32_t rgbaOf(std::uint32_t argb) {
    // Moves alpha from the top byte to the bottom one: 0xFF1C573D becomes 0x1C573DFF.
    return (argb << 8) | (argb >> 24);
}

}  // namespace

Theme::~Theme() = default;

void Theme::update(double /*timeDelta*/) {}

std::shared_ptr<eng::Image> Theme::generateNextBottomImage() {
    return placeholderStrip();
}

std::shared_ptr<eng::Image> Theme::generateNextTopImage() {
    // A virtual call, so a kind that overrides only the bottom strip serves its own strips at the
    // top too.
    return generateNextBottomImage();
}

eng::Name Theme::generateNextForegroundLeft() {
    return DEFAULT_FOREGROUND_PROP;
}

eng::Name Theme::generateNextForegroundRight() {
    // Also virtual: overriding the left column alone changes both.
    return generateNextForegroundLeft();
}

void Theme::returnBackgroundImage(const std::shared_ptr<eng::Image>& image) {
    if (!image) return;
    // Tested before the keep flag, so a placeholder never enters a kind's stock, even when that
    // kind handed it out.
    if (isPlaceholder(*image))
        spareStrips_.push_back(image);
    else if (dropped_ == DroppedStrips::Kept)
        stock_.push_back(image);
}

const std::shared_ptr<eng::Texture>& Theme::simpleTexture() {
    if (!simpleTexture_) {
        const int w = static_cast<int>(StageSize::WIDTH);
        const int h = static_cast<int>(StageSize::HEIGHT);
        eng::Bitmap bitmap(w, h, rgbaOf(PLACEHOLDER_BORDER_ARGB));
        // The fill takes a position and a size, hence twice the margin off each side: 80 pixels
        // with a margin of 40.
        bitmap.fill(PLACEHOLDER_INSET_MARGIN, PLACEHOLDER_INSET_MARGIN, w - 2 * PLACEHOLDER_INSET_MARGIN,
                    h - 2 * PLACEHOLDER_INSET_MARGIN, rgbaOf(PLACEHOLDER_INSET_ARGB));
        simpleTexture_ = eng::Texture::fromBitmap(std::move(bitmap));
    }
    return simpleTexture_;
}

std::shared_ptr<eng::Image> Theme::placeholderStrip() {
    if (!spareStrips_.empty()) {
        auto image = std::move(spareStrips_.back());
        spareStrips_.pop_back();
        return image;
    }
    return std::make_shared<eng::Image>(simpleTexture());
}

std::shared_ptr<eng::Image> Theme::placeholderStripFor(const std::string& missing) {
    eng::log::debug("WARNING: " + className() + " has no " + missing + ": a placeholder strip instead");
    return placeholderStrip();
}

bool Theme::isPlaceholder(const eng::Image& image) const {
    // Until the first placeholder is made the texture is null; without the first test an image
    // with no texture would match it.
    return simpleTexture_ && image.texture() == simpleTexture_;
}

std::shared_ptr<eng::Image> Theme::stripOfRandom(const std::vector<std::shared_ptr<eng::Texture>>& textures,
                                                 const std::string& setName) {
    if (textures.empty()) return placeholderStripFor("\"" + setName + "\" strip");
    return std::make_shared<eng::Image>(textures[eng::randomIndex(textures.size())]);
}

std::shared_ptr<eng::Image> Theme::stripOfPrefix(const std::string& prefix, double fps, bool play) {
    // Checked first so that an empty prefix set never reaches getImageOrClip().
    if (FingerAssets::instance().manager().textures(prefix).empty())
        return placeholderStripFor("\"" + prefix + "\" strip");
    return FingerAssets::getImageOrClip(prefix, fps, play);
}

eng::Name Theme::randomPropOf(std::string_view prefix) const {
    const auto& name = FingerAssets::getRandomTextureName(prefix);
    if (name.empty())
        eng::log::debug("WARNING: " + className() + " has no \"" + std::string(prefix) + "\" prop");
    return name;
}

}  // namespace game
