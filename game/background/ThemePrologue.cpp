/*
 * Asks for the same picture prefix on every call, with play switched off.
 */
#include "game/background/ThemePrologue.hpp"

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"

namespace game {

std::shared_ptr<eng::Image> ThemePrologue::generateNextBottomImage() {
    return stripOfPrefix(STRIP, FingerAssets::DEFAULT_FPS, false);
}

}  // namespace game
