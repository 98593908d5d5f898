#include "game/hud/PauseButton.hpp"

#include "engine/display/Quad.hpp"
#include "engine/ui/TouchEvent.hpp"

namespace game {

PauseButton::PauseButton(std::function<void()> onPressedCallback) : onPressed_(std::move(onPressedCallback)) {
    setName("PauseButton");
    back_ = std::make_shared<eng::Quad>(SIZE, SIZE, 0x000000);
    back_->setAlpha(0.4);
    addChild(back_);
    for (int i = 0; i < 2; ++i) {
        bars_[i] = std::make_shared<eng::Quad>(2, 6, 0xFFFFFF);
        bars_[i]->setPosition(3 + 3 * i, 2);
        bars_[i]->setTouchable(false);
        addChild(bars_[i]);
    }
}

void PauseButton::setPaused(bool val) {
    paused_ = val;
    for (auto& bar : bars_) bar->setColor(val ? 0x888888 : 0xFFFFFF);
}

void PauseButton::trigger() {
    if (onPressed_) onPressed_();
}

void PauseButton::handleTouch(eng::TouchEvent& event) {
    event.stop();
    if (event.phase() != eng::TouchPhase::Ended) return;
    const auto p = event.positionIn(*this);
    if (p.x >= 0 && p.y >= 0 && p.x <= SIZE && p.y <= SIZE) trigger();
}

}  // namespace game
