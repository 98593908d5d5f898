/*
 * Serves bottom strips, and through the base top ones, as new images picked from textures fetched
 * once at construction.
 */
#include "game/background/ThemeGrasslands.hpp"

#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "game/FingerAssets.hpp"

namespace game {

ThemeGrasslands::ThemeGrasslands() : _infinityTextures(FingerAssets::getTextures(STRIPS)) {}

ThemeGrasslands::~ThemeGrasslands() = default;

std::shared_ptr<eng::Image> ThemeGrasslands::generateNextBottomImage() {
    return stripOfRandom(_infinityTextures, STRIPS);
}

}  // namespace game
