#include "game/hud/vfx/HudVfxChallengeWin.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/Quad.hpp"
#include "engine/ui/Button.hpp"
#include "game/Finger.hpp"
#include "game/FingerState.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/levels/challenge/Challenge.hpp"
#include "game/levels/challenge/ChallengePrizes.hpp"

namespace game {

HudVfxChallengeWin::HudVfxChallengeWin(Key key, double score, double par, double bonus)
    : HUDVFX(key), score_(score), par_(par), bonus_(bonus) {
    if (score != 0 && par != 0)
        scoreText_ = Challenge::shortest(score) + " out of " + Challenge::shortest(par);
}

void HudVfxChallengeWin::onAdded() {
    if (auto* finger = FingerState::getFinger()) finger->leaveScreen();
    if (auto* state = FingerState::state()) state->setPlayerControllerDisabled(true);
    SoundSystemProxy::playSound("sfx_cheers");
}

void HudVfxChallengeWin::update(double dt) {
    auto* state = FingerState::state();
    time_ += dt;
    switch (phase_) {
        case Phase::Slowing:
            if (state)
                state->setSlowDown(time_ >= SLOW_DOWN_TIME ? SLOW_DOWN
                                                           : 1 + (SLOW_DOWN - 1) * (time_ / SLOW_DOWN_TIME));
            if (time_ >= OFFER_DELAY) offer();
            break;
        case Phase::Offering:
            break;
        case Phase::Chosen:
            if (time_ >= AFTER_CHOICE) {
                phase_ = Phase::Done;
                // Nothing here froze the timeline, so nothing here unfreezes it.
                if (state) state->setSlowDown(1);
                FingerState::screenFlash(0xFFFFFF);
                if (bonus_ >= 1)
                    FingerState::addScoreMessage(static_cast<std::int32_t>(bonus_), BONUS_MESSAGE);
                die();
            }
            break;
        case Phase::Done:
            break;
    }
}

void HudVfxChallengeWin::offer() {
    phase_ = Phase::Offering;
    for (int i = 0; i < ChallengePrizes::numberOfPrizes(); ++i)
        if (ChallengePrizes::getPrizeCondition(i)()) offered_.push_back(i);
    if (offered_.empty()) {
        choose(-1);
        return;
    }
    double y = BUTTON_TOP;
    for (int i : offered_) {
        auto button =
            std::make_shared<eng::Button>(std::make_shared<eng::Quad>(BUTTON_WIDTH, BUTTON_HEIGHT, 0x000000),
                                          std::make_shared<eng::Quad>(BUTTON_WIDTH, BUTTON_HEIGHT, 0x444444));
        button->setSize(BUTTON_WIDTH, BUTTON_HEIGHT);
        button->setLabel(ChallengePrizes::getDescription(i));
        button->setPosition(StageSize::WIDTH / 2 - BUTTON_WIDTH / 2, y);
        std::weak_ptr<eng::DisplayObject> self = shared_from_this();
        button->triggered().add([this, self, i] {
            if (!self.expired()) choose(i);
        });
        addChild(button);
        buttons_.emplace_back(i, std::move(button));
        y += BUTTON_STEP;
    }
}

void HudVfxChallengeWin::choose(int prizeIndex) {
    if (phase_ != Phase::Offering) return;
    const bool valid = std::find(offered_.begin(), offered_.end(), prizeIndex) != offered_.end();
    if (!valid && !offered_.empty() && prizeIndex != -1) return;
    if (valid) ChallengePrizes::getPrizeEffect(prizeIndex)();
    chosen_ = valid ? prizeIndex : -1;
    // The chosen button stays, the others go.
    for (auto& [index, button] : buttons_)
        if (index != chosen_) {
            button->setEnabled(false);
            button->setVisible(false);
        }
    if (auto* state = FingerState::state()) {
        state->setPlayerControllerDisabled(false);
        state->setFreezePlayerControllerForAFrame(true);
    }
    FingerState::screenFlash(0xFFFFFF);
    SoundSystemProxy::playSound("sfx_receive_item");
    phase_ = Phase::Chosen;
    time_ = 0;
}

}  // namespace game
