/*
 * Draws strips, top ones included, from textures fetched once at construction, while props are
 * looked up by prefix at each call.
 */
#include "game/background/ThemeBeach.hpp"

#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "game/FingerAssets.hpp"

namespace game {

ThemeBeach::ThemeBeach() : beachBackgrounds(FingerAssets::getTextures(STRIPS)) {}

ThemeBeach::~ThemeBeach() = default;

std::shared_ptr<eng::Image> ThemeBeach::generateNextBottomImage() {
    return stripOfRandom(beachBackgrounds, STRIPS);
}

eng::Name ThemeBeach::generateNextForegroundLeft() {
    return randomPropOf(PROPS);
}

}  // namespace game
