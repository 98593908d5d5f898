#include "game/background/ThemeFactory.hpp"

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"

namespace game {

ThemeFactory::ThemeFactory() = default;

ThemeFactory::~ThemeFactory() = default;

void ThemeFactory::addBackgroundToOrder(const std::string& name) {
    _bgTextures.push_back(name);
}

std::shared_ptr<eng::Image> ThemeFactory::generateNextBottomImage() {
    ++numberOfBackgroundCalls;
    std::string room;
    if (numberOfBackgroundCalls == 2) {
        // The first fill puts the second strip just below the first screen: the green head room, whatever
        // the queue says.
        room = BG_IRONHEAD_GREEN;
    } else if (!_bgTextures.empty()) {
        room = _bgTextures.front();
        _bgTextures.pop_front();
    } else {
        room = _bgRandomTextures[eng::randomIndex(_bgRandomTextures.size())];
    }
    return stripOfPrefix(ROOM_PREFIX + room, FingerAssets::DEFAULT_FPS, false);
}

eng::Name ThemeFactory::generateNextForegroundLeft() {
    if (foregroundGenerationLocked) return {};
    return _fgTextures[eng::randomIndex(_fgTextures.size())];
}

}  // namespace game
