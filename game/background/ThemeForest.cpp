#include "game/background/ThemeForest.hpp"

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "game/FingerAssets.hpp"

namespace game {

ThemeForest::ThemeForest() {
    for (auto& texture : FingerAssets::getTextures(STRIPS))
        _bgImages.push_back(std::make_shared<eng::Image>(std::move(texture)));
}

ThemeForest::~ThemeForest() = default;

std::shared_ptr<eng::Image> ThemeForest::generateNextBottomImage() {
    // A stock smaller than the strips the view needs runs dry: a stand-in then, never a pick from nothing.
    if (_bgImages.empty()) return placeholderStripFor("forest strip left in its stock");
    const auto index = eng::randomIndex(_bgImages.size());
    auto image = std::move(_bgImages[index]);
    _bgImages.erase(_bgImages.begin() + static_cast<std::ptrdiff_t>(index));
    return image;
}

std::string ThemeForest::generateNextForegroundLeft() {
    return randomPropOf(PROPS);
}

void ThemeForest::returnBackgroundImage(const std::shared_ptr<eng::Image>& image) {
    if (!image) return;
    if (isPlaceholder(*image))
        Theme::returnBackgroundImage(image);
    else
        _bgImages.push_back(image);
}

}  // namespace game
