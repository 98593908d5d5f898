/*
 * Switches a level between paused and running by changing the button, engine, popup, music and
 * renderer together. The delayed music start checks the paused, stopped and focus flags when it
 * fires, not when it is scheduled.
 */
#include "game/PauseControl.hpp"

#include "engine/anim/Clock.hpp"
#include "engine/anim/DelayedCall.hpp"
#include "engine/audio/SoundInstance.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/framework/Engine.hpp"
#include "game/CustomRenderer.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/PauseButton.hpp"
#include "game/menu/PopupPauseGame.hpp"

namespace game {

PauseControl::PauseControl(eng::Engine* engine, eng::Sprite& display, double width, Actions actions)
    : engine_(engine),
      button_(std::make_shared<PauseButton>(std::move(actions.pressed))),
      popup_(std::make_shared<PopupPauseGame>(std::move(actions.resume), std::move(actions.leave),
                                              std::move(actions.restart))),
      display_(display) {
    display_.addChild(button_);
    // On a display 480 wide, a button box 30 wide lands at x = 480 - 30 - 2 = 448, y = 2.
    button_->setPosition(width - button_->boxWidth() - BUTTON_MARGIN, BUTTON_MARGIN);
}

PauseControl::~PauseControl() = default;

void PauseControl::pause(bool playMusic) {
    button_->setPaused(true);
    if (engine_) engine_->setPlaying(false);
    if (playMusic) {
        SoundSystemProxy::playSound("sfx_elevator_bell", BELL_VOLUME);
        // Without a HUD clock no music is scheduled, but the pause itself still goes ahead.
        if (auto* clock = HUD::clock())
            clock->delayedCall(MUSIC_DELAY, [this] { startMusic(); })->bindTo(guard_);
    } else if (music_) {
        music_->pause();
    }
    paused_ = true;
    display_.addChild(popup_);
    CustomRenderer::instance().setCustomPaused(true);
}

void PauseControl::startMusic() {
    // A state that was left takes nothing more.
    if (!paused_ || stopped_) return;
    // Out of focus the music waits for the return, which pauses (and schedules it) again.
    if (!focused_) return;
    // The first start creates the sound; a later one resumes the same instance, and one already
    // playing is left alone.
    if (!music_)
        music_ = SoundSystemProxy::playSound("bgm_pause");
    else if (music_->isPaused() || !music_->isPlaying())
        music_->resume();
}

void PauseControl::unpause() {
    button_->setPaused(false);
    SoundSystemProxy::playSound("sfx_pause_trigger");
    if (engine_) engine_->setPlaying(true);
    if (music_) {
        music_->stop();
        // Dropping the instance makes the next pause play the track anew instead of resuming it.
        music_.reset();
    }
    paused_ = false;
    popup_->removeFromParent();
    CustomRenderer::instance().setCustomPaused(false);
}

void PauseControl::stop() {
    // The flag also holds back music scheduled by a pause that comes after this call.
    stopped_ = true;
    guard_.release();
}

}  // namespace game
