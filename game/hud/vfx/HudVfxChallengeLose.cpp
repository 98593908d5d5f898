/*
 * Shows the lost challenge's text and chains its exit on the HUD clock: onAdded starts a tilt and
 * a bounce together, the end of the bounce starts the fade, and the end of the fade kills the
 * effect. No update is needed, because the tweens carry the whole course.
 */
#include "game/hud/vfx/HudVfxChallengeLose.hpp"

#include <numbers>

#include "engine/anim/Clock.hpp"
#include "engine/anim/Tween.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/hud/HUD.hpp"
#include "game/utils/FingerTextField.hpp"

namespace game {

HudVfxChallengeLose::HudVfxChallengeLose(Key key) : HUDVFX(key) {
    setTouchable(false);
    text_ = std::make_shared<FingerTextField>(FingerTextField::Settings{.text = TEXT,
                                                                        .width = StageSize::WIDTH,
                                                                        .height = StageSize::HEIGHT,
                                                                        .fontSize = 12,
                                                                        .color = COLOR});
    text_->setPosition(StageSize::WIDTH / 2, Y);
    text_->setScale(START_SCALE);
    addChild(text_);
}

HudVfxChallengeLose::~HudVfxChallengeLose() = default;

void HudVfxChallengeLose::onAdded() {
    SoundSystemProxy::playSound("sfx_vox_challenge_no_bonus");
    auto* clock = HUD::clock();
    if (!clock) return;
    auto* t = text_.get();
    // The tilt ends at -pi/20, which is 9 degrees. It takes 2.5 s against the bounce's 2 s, so its
    // last half second overlaps the fade.
    clock->tween(text_, TILT_TIME, "easeOut")
        ->to([t](double v) { t->setRotation(v); }, [t] { return t->rotation(); }, -std::numbers::pi / 20);
    auto bounce = clock->tween(text_, BOUNCE_TIME, "easeOutBounce");
    bounce->to([t](double v) { t->setScale(v); }, [t] { return t->scaleX(); }, SCALE);
    bounce->setOnComplete([this, t] {
        // The clock is fetched again because this runs 2 s after onAdded, when the earlier pointer
        // may no longer hold.
        auto* c = HUD::clock();
        if (!c) return;
        auto fade = c->tween(text_, FADE_TIME);
        fade->to([t](double v) { t->setAlpha(v); }, [t] { return t->alpha(); }, 0);
        fade->setOnComplete([this] { setKill(true); });
    });
}

}  // namespace game
