#include "game/hud/vfx/HudVfxBossName.hpp"

#include <utility>

namespace game {

HudVfxBossName::HudVfxBossName(std::string title, std::string subTitle, double duration)
    : title_(std::move(title)), subTitle_(std::move(subTitle)), timeLeft_(duration) {}

void HudVfxBossName::update(double dt) {
    timeLeft_ -= dt;
    if (timeLeft_ <= 0 && !kill()) die();
}

}  // namespace game
