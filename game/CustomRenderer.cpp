#include "game/CustomRenderer.hpp"

#include "game/Session.hpp"

namespace game {

namespace {
ServiceSlot<CustomRenderer> slot("CustomRenderer");
}

CustomRenderer& CustomRenderer::instance() {
    return slot.get();
}

CustomRenderer* CustomRenderer::find() {
    return slot.find();
}

void CustomRenderer::startIn(Session& session) {
    session.start(slot, std::make_unique<CustomRenderer>());
}

void CustomRenderer::advanceTime(double passedTime) {
    // Keep the HUD clock alive through its own advance: a HUD built during it replaces the slot.
    if (auto hud = hudClock_) hud->advanceTime(passedTime);
    gameClock_->advanceTime(customPaused_ ? 0.0 : passedTime * slowDown_);
}

eng::Clock* CustomRenderer::hudClock() {
    auto* renderer = find();
    return renderer ? renderer->hudClock_.get() : nullptr;
}

void CustomRenderer::setHudClock(std::shared_ptr<eng::Clock> clock) {
    instance().hudClock_ = std::move(clock);
}

}  // namespace game
