#include "game/background/ThemeVolcano.hpp"

#include "engine/display/Image.hpp"

namespace game {

ThemeVolcano::ThemeVolcano() = default;

ThemeVolcano::~ThemeVolcano() = default;

std::shared_ptr<eng::Image> ThemeVolcano::generateNextBottomImage() {
    if (!_bgImages.empty()) {
        auto image = std::move(_bgImages.back());
        _bgImages.pop_back();
        return image;
    }
    return stripOfPrefix(STRIP, STRIP_FPS, true);
}

void ThemeVolcano::returnBackgroundImage(const std::shared_ptr<eng::Image>& image) {
    if (!image) return;
    if (isPlaceholder(*image))
        Theme::returnBackgroundImage(image);
    else
        _bgImages.push_back(image);
}

}  // namespace game
