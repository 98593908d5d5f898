/*
 * Runs the won challenge's panel as a chain of steps: onAdded slows the world and takes control
 * from the player, offer builds a button for each prize available, choose applies the pick and
 * gives control back, and finish restores the speed, pays the bonus and ends the panel. The flags
 * offering_ and hasChosen_ keep the steps in order, so a choice counts only between the offer and
 * the first pick. The steps are spaced by delayed calls on the HUD clock, and update moves only
 * what is left after a choice.
 */
#include "game/hud/vfx/HudVfxChallengeWin.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Clock.hpp"
#include "engine/anim/DelayedCall.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "engine/ui/Button.hpp"
#include "game/Finger.hpp"
#include "game/GameplayWorld.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/vfx/HudVFXChallenge.hpp"
#include "game/levels/challenge/ChallengePrizes.hpp"
#include "game/menu/MenuDefaults.hpp"
#include "game/utils/FingerTextField.hpp"

namespace game {

namespace {

// The getter lets the tween read the target's own alpha, so callers need to give only the end
// value.
void tweenAlpha(eng::Clock& clock, const std::shared_ptr<eng::DisplayObject>& target, double alpha,
                double time, eng::Transition transition = {}) {
    auto* t = target.get();
    clock.tween(target, time, transition)
        ->to([t](double v) { t->setAlpha(v); }, [t] { return t->alpha(); }, alpha);
}

}  // namespace

std::shared_ptr<eng::Texture> HudVfxChallengeWin::whiteQuadTexture() {
    static const auto texture = eng::Texture::solid(StageSize::WIDTH, StageSize::HEIGHT, 0xFFFFFF);
    return texture;
}

HudVfxChallengeWin::HudVfxChallengeWin(Key key, double score, double par, double bonus)
    : HUDVFX(key), bonusPointsAfter_(bonus) {
    const double w = StageSize::WIDTH;
    setTouchable(true);
    // Both numbers must be nonzero: a score of 12 against a par of 0 leaves the text empty, and
    // the empty text later keeps the result line from being added or faded in.
    if (score != 0 && par != 0)
        scoreText_ = getNiceStringFromNumber(score) + " out of " + getNiceStringFromNumber(par);

    blackQuad_ = std::make_shared<eng::Image>(HudVFXChallenge::darkQuadTexture());
    blackQuad_->setAlpha(0);
    blackQuad_->setTouchable(false);
    textFieldCongratulations_ = std::make_shared<FingerTextField>(FingerTextField::Settings{
        .text = CONGRATULATIONS, .width = w, .height = StageSize::HEIGHT, .fontSize = 12, .color = COLOR});
    textFieldCongratulations_->setPosition(w / 2, CONGRATULATIONS_Y);
    textFieldCongratulations_->setScale(5);
    textFieldScore_ = std::make_shared<FingerTextField>(FingerTextField::Settings{
        .text = scoreText_, .width = w, .height = StageSize::HEIGHT, .fontSize = 12, .color = SCORE_COLOR});
    textFieldScore_->setPosition(w / 2, SCORE_Y);
    textFieldScore_->setAlpha(0);
    textFieldExplain_ = std::make_shared<FingerTextField>(FingerTextField::Settings{
        .text = EXPLAIN, .width = w, .height = StageSize::HEIGHT, .fontSize = 12, .color = COLOR});
    textFieldExplain_->setPosition(w / 2, EXPLAIN_Y);
    textFieldExplain_->setAlpha(0);
    for (const auto& text : {textFieldCongratulations_, textFieldScore_, textFieldExplain_})
        text->setTouchable(false);

    // The explanation is left out here and joins in offer, and the white quad isn't made before
    // choose.
    addChild(blackQuad_);
    addChild(textFieldCongratulations_);
    if (!scoreText_.empty()) addChild(textFieldScore_);
}

HudVfxChallengeWin::~HudVfxChallengeWin() = default;

// The tweens start here and not in the constructor because weak_from_this is still empty while the
// object is being constructed.
void HudVfxChallengeWin::onAdded() {
    auto* state = GameplayWorld::current();
    if (auto* finger = state ? state->finger() : nullptr) finger->leaveScreen();
    if (state) state->setPlayerControllerDisabled(true);
    SoundSystemProxy::playSound("sfx_cheers");
    auto* clock = HUD::clock();
    if (!clock) return;
    if (state) {
        auto slow = clock->tween(this, SLOW_DOWN_TIME);
        slow->to([state](double v) { state->setSlowDown(v); }, [state] { return state->slowDown(); },
                 SLOW_DOWN);
        slow->bindTo(weak_from_this());
    }
    tweenAlpha(*clock, blackQuad_, 0.5, 0.25, "easeInOut");
    auto* c = textFieldCongratulations_.get();
    clock->tween(textFieldCongratulations_, 1.5, "easeOutBounce")
        ->to([c](double v) { c->setScale(v); }, [c] { return c->scaleX(); }, 1.5);
    if (!scoreText_.empty()) tweenAlpha(*clock, textFieldScore_, 1, 2, "easeOut");
    // The callback holds a plain this, so the call is bound to the panel's lifetime.
    clock->delayedCall(OFFER_DELAY, [this] { offer(); })->bindTo(weak_from_this());
}

void HudVfxChallengeWin::offer() {
    if (hasChosen_) return;
    // This has to be set before the end of the method, where an empty offer calls choose, which
    // refuses to act without it.
    offering_ = true;
    auto* clock = HUD::clock();
    addChild(textFieldExplain_);
    if (clock) tweenAlpha(*clock, textFieldExplain_, 1, 0.25);

    // The first button rests at 73 + 40 = 113. The height advances only for prizes offered, so
    // prizes 0 and 2 alone sit at 113 and 143 with no gap, though the second starts 0.5 s after
    // the first.
    double y = EXPLAIN_Y + SPACE_TO_FIRST_BUTTON;
    for (int i = 0; i < ChallengePrizes::numberOfPrizes(); ++i) {
        if (!ChallengePrizes::getPrizeCondition(i)()) continue;
        offered_.push_back(i);
        // The weak pointer lets the button's callback find out whether the panel still exists
        // before it uses this.
        std::weak_ptr<eng::DisplayObject> self = weak_from_this();
        auto button = MenuDefaults::getMenuButton(
            ChallengePrizes::getDescription(i),
            [this, self, i] {
                if (!self.expired()) choose(i);
            },
            BUTTON_WIDTH, BUTTON_HEIGHT, MenuDefaults::BUTTON_TEXTURE_ID_BLUE);
        button->setPosition((StageSize::WIDTH - BUTTON_WIDTH) / 2, BUTTON_START_Y);
        addChild(button);
        if (clock) {
            auto* b = button.get();
            // By table index, so a prize not offered still leaves its pause.
            clock->tween(button, BUTTON_SLIDE, "easeOut")
                ->to([b](double v) { b->setY(v); }, [b] { return b->y(); }, y)
                .setDelay(i * BUTTON_STAGGER);
        }
        buttons_.emplace_back(i, std::move(button));
        y += SPACE_BETWEEN_BUTTONS;
    }
    if (offered_.empty()) choose(-1);
}

// Takes an index from the prize table, not a position among the buttons. An index that wasn't
// offered is ignored and leaves the choice open, while -1 is accepted even when there are prizes.
void HudVfxChallengeWin::choose(int prizeIndex) {
    // One choice only: a second tap would apply the prize and pay the bonus again.
    if (hasChosen_ || !offering_) return;
    const bool valid = std::find(offered_.begin(), offered_.end(), prizeIndex) != offered_.end();
    if (!valid && prizeIndex != -1) return;
    // The flags change before the prize's effect runs, so a call to choose from within it would do
    // nothing.
    hasChosen_ = true;
    offering_ = false;
    chosen_ = valid ? prizeIndex : -1;

    auto* world = GameplayWorld::current();
    if (auto* finger = world ? world->finger() : nullptr) finger->leaveScreen();
    if (world) {
        world->skipPlayerControllerFrame();
        world->setPlayerControllerDisabled(false);
    }
    auto* clock = HUD::clock();
    // Added last, the white quad lies over the buttons and hides their change while it fades in
    // 0.1 s.
    if (!whiteQuad_) {
        whiteQuad_ = std::make_shared<eng::Image>(whiteQuadTexture());
        whiteQuad_->setTouchable(false);
        addChild(whiteQuad_);
    }
    whiteQuad_->setAlpha(1);
    if (clock) tweenAlpha(*clock, whiteQuad_, 0, 0.1, "easeIn");
    if (world) world->screenFlash(0xFFFFFF, 0.6);
    SoundSystemProxy::playSound("sfx_receive_item");

    for (auto& [index, button] : buttons_) {
        // The chosen one stays and drifts, but no button takes a touch any more.
        button->setTouchable(false);
        // With no prize chosen_ is -1, which matches no button, so all of them are hidden.
        if (index != chosen_) button->setVisible(false);
    }
    textFieldExplain_->setVisible(false);
    textFieldCongratulations_->setVisible(false);
    textFieldScore_->setVisible(false);
    shakeButtons_ = valid;
    // The effect is applied while the world is still slowed; normal speed returns in finish.
    if (valid) ChallengePrizes::getPrizeEffect(prizeIndex)();
    // Without a clock there is nothing to wait on, so the panel finishes at once and the speed and
    // bonus are still settled.
    if (clock)
        clock->delayedCall(AFTER_CHOICE, [this] { finish(); })->bindTo(weak_from_this());
    else
        finish();
}

void HudVfxChallengeWin::finish() {
    // The timeline stays as it was: nothing here froze it.
    auto* world = GameplayWorld::current();
    if (world) {
        world->setSlowDown(1);
        world->screenFlash(0xFFFFFF, 0.6);
    }
    // The bonus is rounded down: 149.9 pays 149, and anything below 1 pays nothing and shows no
    // message.
    const double whole = std::floor(bonusPointsAfter_);
    if (world && whole >= 1) world->addScoreMessage(static_cast<std::int32_t>(whole), BONUS_MESSAGE);
    die();
}

// Each call moves a button 1% of the way to its resting point and adds up to 1 unit of noise on
// each axis. The x rests where x = 0.99x + 0.2, which is 20, and the y at half the stage height.
// The step is per call and ignores the time passed.
void HudVfxChallengeWin::update(double) {
    if (!shakeButtons_) return;
    const double midY = StageSize::HEIGHT * 0.5;
    for (auto& [index, button] : buttons_) {
        if (!button->visible()) continue;
        button->setX(button->x() * 0.99 + 0.2 + (eng::random01() * 2 - 1));
        button->setY(button->y() * 0.99 + midY * 0.01 + (eng::random01() * 2 - 1));
    }
}

}  // namespace game
