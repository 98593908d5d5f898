/*
 * Hands out the most recently dropped clip, stocked by the base under the Kept flag, and makes a
 * playing one only when none waits.
 */
#include "game/background/ThemeVolcano.hpp"

#include "engine/display/Image.hpp"

namespace game {

ThemeVolcano::ThemeVolcano() : Theme(DroppedStrips::Kept) {}

ThemeVolcano::~ThemeVolcano() = default;

std::shared_ptr<eng::Image> ThemeVolcano::generateNextBottomImage() {
    if (auto& strips = stock(); !strips.empty()) {
        auto image = std::move(strips.back());
        strips.pop_back();
        return image;
    }
    return stripOfPrefix(STRIP, STRIP_FPS, true);
}

}  // namespace game
