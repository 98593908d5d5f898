#include "game/hud/vfx/HudVfxBossName.hpp"

#include <utility>

namespace game {

HudVfxBossName::HudVfxBossName(Key key, std::string title, std::string subTitle, double duration)
    : HUDVFX(key), title_(std::move(title)), subTitle_(std::move(subTitle)), timeLeft_(duration) {}

void HudVfxBossName::update(double dt) {
    timeLeft_ -= dt;
    if (timeLeft_ <= 0 && !kill()) die();
}

}  // namespace game
