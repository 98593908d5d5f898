/*
 * Builds the star row once, in the constructor; textureNames later reads back the names stored on
 * the images.
 */
#include "game/menu/play/HighscoreSmallStarGroup.hpp"

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"

namespace game {

HighscoreSmallStarGroup::HighscoreSmallStarGroup(int nStars, bool slotsShow, int nSlots)
    : eng::HorizontalGroup(2), nStars_(nStars), slotsShow_(slotsShow), nSlots_(nSlots) {
    const int shown = slotsShow ? nSlots : nStars;
    for (int k = 1; k <= shown; ++k) {
        // With 2 stars and 3 slots shown the suffixes are 1, 2, 0; with slots hidden they are 1, 2
        // and nSlots plays no part.
        const std::string name = std::string(STAR_PREFIX) + (k <= nStars ? std::to_string(k) : "0");
        auto image = FingerAssets::getImageOrClip(name);
        image->setName(name);
        images_.push_back(image);
        addChild(image);
    }
}

std::vector<std::string> HighscoreSmallStarGroup::textureNames() const {
    std::vector<std::string> out;
    for (const auto& image : images_) out.push_back(image->name());
    return out;
}

}  // namespace game
