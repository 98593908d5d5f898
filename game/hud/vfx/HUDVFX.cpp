#include "game/hud/vfx/HUDVFX.hpp"

#include <stdexcept>

#include "game/FingerState.hpp"
#include "game/hud/HUD.hpp"

namespace game {

HUDVFX::HUDVFX(bool inFront) : inFront_(inFront) {}
HUDVFX::~HUDVFX() = default;

void HUDVFX::registerWithHud() {
    auto* state = FingerState::state();
    if (!state) throw std::runtime_error("Error: a HUD effect needs a running HUD");
    hud_ = &state->headsUpDisplay();
    hud_->addHudVFX(std::static_pointer_cast<HUDVFX>(shared_from_this()));
}

void HUDVFX::update(double) {}

void HUDVFX::die() {
    kill = true;
    dieSignal.dispatch();
}

}  // namespace game
