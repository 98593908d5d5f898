#include "game/background/ThemeForest.hpp"

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "game/FingerAssets.hpp"

namespace game {

ThemeForest::ThemeForest() : Theme(DroppedStrips::Kept) {
    for (auto& texture : FingerAssets::getTextures(STRIPS))
        stock().push_back(std::make_shared<eng::Image>(std::move(texture)));
}

ThemeForest::~ThemeForest() = default;

std::shared_ptr<eng::Image> ThemeForest::generateNextBottomImage() {
    // A stock smaller than the strips the view needs runs dry: a stand-in then, never a pick from nothing.
    auto& strips = stock();
    if (strips.empty()) return placeholderStripFor("forest strip left in its stock");
    const auto index = eng::randomIndex(strips.size());
    auto image = std::move(strips[index]);
    strips.erase(strips.begin() + static_cast<std::ptrdiff_t>(index));
    return image;
}

eng::Name ThemeForest::generateNextForegroundLeft() {
    return randomPropOf(PROPS);
}

}  // namespace game
