/*
 * Builds a new bitmap and texture for every strip; none is reused, since the base discards strips
 * that lack its placeholder texture.
 */
#include "game/background/ThemeLastBoss.hpp"

#include "engine/display/Bitmap.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "game/StageSize.hpp"

namespace game {

std::shared_ptr<eng::Image> ThemeLastBoss::generateNextBottomImage() {
    eng::Bitmap black(static_cast<int>(StageSize::WIDTH), static_cast<int>(StageSize::HEIGHT), 0x00000000);
    return std::make_shared<eng::Image>(eng::Texture::fromBitmap(std::move(black)));
}

}  // namespace game
