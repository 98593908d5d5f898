#include "game/hud/vfx/HudVfxExageratedTitleSubtitle.hpp"

#include <utility>

namespace game {

HudVfxExageratedTitleSubtitle::HudVfxExageratedTitleSubtitle(Key key, std::string title, std::string subtitle)
    : HUDVFX(key), title_(std::move(title)), subtitle_(std::move(subtitle)) {}

void HudVfxExageratedTitleSubtitle::update(double dt) {
    time_ += dt;
    if (time_ >= DURATION && !kill()) die();
}

}  // namespace game
