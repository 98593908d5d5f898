#include "game/hud/vfx/HUDVFX.hpp"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "game/GameplayWorld.hpp"
#include "game/hud/HUD.hpp"

namespace game {

HUDVFX::HUDVFX(Key, bool inFront) : inFront_(inFront) {}
HUDVFX::~HUDVFX() = default;

void HUDVFX::registerWithHud() {
    auto* world = GameplayWorld::current();
    hud_ = world ? world->headsUpDisplay() : nullptr;
    if (!hud_) throw std::runtime_error("Error: a HUD effect needs a running HUD");
    hud_->addHudVFX(std::static_pointer_cast<HUDVFX>(shared_from_this()));
}

void HUDVFX::update(double) {}

void HUDVFX::die() {
    setKill(true);
    dieSignal.dispatch();
}

std::string HUDVFX::getNiceStringFromNumber(double num) {
    char buf[64];
    if (num == std::trunc(num)) {
        std::snprintf(buf, sizeof buf, "%.0f", num == 0 ? 0.0 : num);
        return buf;
    }
    // A value halfway between two tenths as written (2.25, 0.15) goes away from zero, as a reader rounds it;
    // printf would go by its binary value and break exact ties to even.
    const double magnitude = std::fabs(num);
    const double twentieths = magnitude * 20;
    double shown = magnitude;
    if (twentieths == std::trunc(twentieths) && std::fmod(twentieths, 2) == 1)
        shown = std::floor(magnitude * 10 + 0.5) / 10;
    std::snprintf(buf, sizeof buf, "%s%.1f", num < 0 ? "-" : "", shown);
    return buf;
}

}  // namespace game
