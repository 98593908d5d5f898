#include "game/CustomRenderer.hpp"

namespace game {

namespace {
std::shared_ptr<eng::Clock>& hudClockSlot() {
    static std::shared_ptr<eng::Clock> clock;
    return clock;
}
}  // namespace

CustomRenderer& CustomRenderer::instance() {
    static CustomRenderer renderer;
    return renderer;
}

void CustomRenderer::advanceTime(double passedTime) {
    // Keep the HUD clock alive through its own advance: a HUD built during it replaces the slot.
    if (auto hud = hudClockSlot()) hud->advanceTime(passedTime);
    gameClock_->advanceTime(customPaused_ ? 0.0 : passedTime * slowDown_);
}

eng::Clock* CustomRenderer::hudClock() {
    return hudClockSlot().get();
}

void CustomRenderer::setHudClock(std::shared_ptr<eng::Clock> clock) {
    hudClockSlot() = std::move(clock);
}

void CustomRenderer::reset() {
    gameClock_->purge();
    customPaused_ = false;
    slowDown_ = 1;
    if (auto& hud = hudClockSlot()) {
        hud->purge();
        hud.reset();
    }
}

}  // namespace game
