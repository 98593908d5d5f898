/*
 * Draws a small button from plain quads and forwards its trigger to a stored callback. The paused
 * and running looks are stacked inside the same up and down skins, and setPaused() switches
 * between them by visibility alone, so the base button never has to be given new skins.
 */
#include "game/hud/PauseButton.hpp"

#include "engine/display/Quad.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/ui/TouchEvent.hpp"

namespace game {

namespace {

/// A square of the background colour with two bars, 1 px from every edge and 2 px apart.
std::shared_ptr<eng::Sprite> skin(std::uint32_t background, std::uint32_t bars) {
    auto out = std::make_shared<eng::Sprite>();
    out->addChild(std::make_shared<eng::Quad>(PauseButton::WIDTH, PauseButton::WIDTH, background));
    // Bars 3 wide at x 1 and 6 cover 1 to 4 and 6 to 9 of the 10 px square.
    for (double x : {1.0, 6.0}) {
        auto bar = std::make_shared<eng::Quad>(PauseButton::BAR_WIDTH, PauseButton::BAR_HEIGHT, bars);
        bar->setPosition(x, 1);
        out->addChild(bar);
    }
    out->setTouchable(false);
    return out;
}

// Stacks two looks in one sprite; the caller keeps pointers to both so that it can hide one of
// them.
std::shared_ptr<eng::Sprite> both(const std::shared_ptr<eng::Sprite>& a,
                                  const std::shared_ptr<eng::Sprite>& b) {
    auto out = std::make_shared<eng::Sprite>();
    out->addChild(a);
    out->addChild(b);
    return out;
}

}  // namespace

// The base class needs a skin before the members exist, so it gets a throwaway one that
// setUpSkin() replaces below.
PauseButton::PauseButton(std::function<void()> onPressedCallback)
    : eng::Button(skin(0x000000, 0xFFFFFF)), onPressed_(std::move(onPressedCallback)) {
    unpausedDefaultSkin_ = skin(0x000000, 0xFFFFFF);
    pausedDefaultSkin_ = skin(0x000000, GREY);
    unpausedDownSkin_ = skin(0xFFFFFF, 0x000000);
    pausedDownSkin_ = skin(0xFFFFFF, GREY);
    setUpSkin(both(pausedDefaultSkin_, unpausedDefaultSkin_));
    setDownSkin(both(pausedDownSkin_, unpausedDownSkin_));
    // This skin is not a pair, so a disabled button looks the same whether paused or not.
    setDisabledSkin(skin(GREY, DARK_GREY));
    setSize(WIDTH, WIDTH);
    triggered().add([this] {
        if (onPressed_) onPressed_();
    });
    // Must follow the creation of the four skins, which it dereferences; until it runs both looks
    // of each pair are visible.
    setPaused(false);
}

void PauseButton::setPaused(bool val) {
    pausedDefaultSkin_->setVisible(val);
    pausedDownSkin_->setVisible(val);
    unpausedDefaultSkin_->setVisible(!val);
    unpausedDownSkin_->setVisible(!val);
}

bool PauseButton::isPausedSkin() const {
    return pausedDefaultSkin_->visible();
}

void PauseButton::handleTouch(eng::TouchEvent& event) {
    // The base class handles the touch first, so pressing still works although the event is
    // stopped afterwards.
    eng::Button::handleTouch(event);
    event.stop();
}

}  // namespace game
