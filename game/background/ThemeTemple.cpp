#include "game/background/ThemeTemple.hpp"

#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "game/FingerAssets.hpp"

namespace game {

ThemeTemple::ThemeTemple() : _infinityTextures(FingerAssets::getTextures(INFINITY_STRIPS)) {}

ThemeTemple::~ThemeTemple() = default;

std::shared_ptr<eng::Image> ThemeTemple::generateNextBottomImage() {
    if (!_firstImageCall) {
        _firstImageCall = true;
        return stripOfPrefix(FIRST_STRIP, FingerAssets::DEFAULT_FPS, false);
    }
    return stripOfRandom(_infinityTextures, INFINITY_STRIPS);
}

std::shared_ptr<eng::Image> ThemeTemple::generateNextTopImage() {
    // The top never takes the destroyed temple: a chapter scrolling upwards starts on it.
    return stripOfRandom(_infinityTextures, INFINITY_STRIPS);
}

}  // namespace game
