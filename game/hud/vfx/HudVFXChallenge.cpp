/*
 * Plays a challenge panel through a chain of timed stages and then shows its progress. The
 * constructor lays out hidden or off-screen parts; onAdded, which runs once the HUD holds the
 * panel, starts the tweens, titleLanded follows the zoom, and doIt follows a delay and brings in
 * the score lines. Tweens and update meet in reactionCount_, which update turns into the look of
 * the score pop, while shakeTitle_ tells update how far to throw the title. updatePoints and
 * updateTime bring in new values, and setKill gives the game clock back.
 */
#include "game/hud/vfx/HudVFXChallenge.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <utility>

#include "engine/anim/Clock.hpp"
#include "engine/anim/DelayedCall.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/TextField.hpp"
#include "engine/display/Texture.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/hud/HUD.hpp"
#include "game/utils/FingerTextField.hpp"

namespace game {

namespace {

/// Uniform in [-half, half).
double jitter(double half) {
    return -half + 2 * half * eng::random01();
}

// The callbacks hold a bare pointer, so target must still exist whenever the tween calls them.
void fadeTo(eng::Clock& clock, const std::shared_ptr<eng::DisplayObject>& target, double alpha, double time) {
    auto* t = target.get();
    clock.tween(target, time, "easeInOut")
        ->to([t](double v) { t->setAlpha(v); }, [t] { return t->alpha(); }, alpha);
}

}  // namespace

std::shared_ptr<eng::Texture> HudVFXChallenge::darkQuadTexture() {
    // Made on the first call and shared by all panels after that, so a new panel does not build
    // another full-screen texture.
    static const auto texture = eng::Texture::solid(StageSize::WIDTH, StageSize::HEIGHT, 0x000000);
    return texture;
}

HudVFXChallenge::HudVFXChallenge(Key key, std::string instruction, bool hasTimeCounter,
                                 std::optional<std::string> imgShowTextureName)
    : HUDVFX(key),
      instruction_(std::move(instruction)),
      imgShowTextureName_(std::move(imgShowTextureName)),
      destinyTitleX_(TITLE_CORNER_X),
      destinyTitleY_(TITLE_CORNER_Y),
      textFieldReactionOriginX_(StageSize::WIDTH / 2),
      textFieldReactionOriginY_(StageSize::HEIGHT / 2) {
    const double w = StageSize::WIDTH, h = StageSize::HEIGHT;
    setTouchable(false);

    blackQuad_ = std::make_shared<eng::Image>(darkQuadTexture());
    blackQuad_->setAlpha(0);
    textFieldTitle_ = std::make_shared<FingerTextField>(
        FingerTextField::Settings{.text = TITLE, .width = w, .height = 15, .fontSize = 12, .color = COLOR});
    textFieldTitle_->setPosition(TITLE_X, TITLE_Y);
    textFieldTitle_->setScale(TITLE_START_SCALE);
    textFieldTitle_->setAlpha(0);
    textFieldInstruction_ = std::make_shared<FingerTextField>(FingerTextField::Settings{
        .text = instruction_, .width = w, .height = h, .fontSize = 12, .color = COLOR});
    // Starts one screen width to the left; onAdded moves it to 2 * w, so the middle of its path is
    // w / 2. The picture runs from 2 * w to -w and has the same midpoint.
    textFieldInstruction_->setPosition(-w, INSTRUCTION_Y);

    auto corner = [w, h](double size, double y) {
        auto field = std::make_shared<FingerTextField>(
            FingerTextField::Settings{.text = "", .width = w, .height = h, .fontSize = size, .color = COLOR});
        // With the pivot on the right edge, x places that edge, and the right-aligned text grows
        // to the left when the numbers get longer.
        field->setPivotX(w);
        if (auto* f = field->field()) f->setHAlign(eng::TextField::HAlign::Right);
        field->setPosition(w - RIGHT_MARGIN, y);
        field->setAlpha(0);
        field->tweenColorBegin = COLOR;
        field->tweenColorEnd = 0xFFFFFF;
        return field;
    };
    textFieldScore_ = corner(8, SCORE_LINE_Y);
    // Without a time counter the pointer stays null, and the code that touches the time line tests
    // for that.
    if (hasTimeCounter) textFieldTime_ = corner(8, textFieldScore_->y() + VERTICAL_SPACING_TEXTFIELD);

    textFieldScoreReaction_ = std::make_shared<FingerTextField>(
        FingerTextField::Settings{.text = "", .width = w, .height = h, .fontSize = POP_SIZE, .color = COLOR});
    textFieldScoreReaction_->setPosition(textFieldReactionOriginX_, textFieldReactionOriginY_);
    textFieldScoreReaction_->setAlpha(0);
    textFieldScoreReaction_->tweenColorBegin = 0xFFFFFF;
    textFieldScoreReaction_->tweenColorEnd = COLOR;

    addChild(blackQuad_);
    addChild(textFieldTitle_);
    addChild(textFieldInstruction_);
    if (imgShowTextureName_) {
        picture_ = FingerAssets::getImageOrClip(*imgShowTextureName_, PICTURE_FPS, true, true, false, true);
        picture_->setPivotX(picture_->width() / 2);
        picture_->setPivotY(picture_->height() / 2);
        const double areaW = w;
        // An empty picture would divide by zero here, so it keeps its scale.
        if (picture_->width() > 0 && picture_->height() > 0) {
            // Compares the two aspect ratios to find the side that limits the size. In an area
            // twice as wide as high, a square picture is fitted by height and one three times as
            // wide as high by width, so neither side exceeds PICTURE_SHARE of the area.
            const double scale = areaW / PICTURE_AREA_HEIGHT > picture_->width() / picture_->height()
                                     ? PICTURE_AREA_HEIGHT * PICTURE_SHARE / picture_->height()
                                     : areaW * PICTURE_SHARE / picture_->width();
            picture_->setScale(scale);
        }
        picture_->setPosition(2 * w, PICTURE_Y);
        picture_->setTouchable(false);
        addChild(picture_);
    }
    addChild(textFieldScoreReaction_);
    addChild(textFieldScore_);
    if (textFieldTime_) addChild(textFieldTime_);
}

HudVFXChallenge::~HudVFXChallenge() = default;

const std::string& HudVFXChallenge::title() const {
    return textFieldTitle_->text();
}

const std::string& HudVFXChallenge::pointsText() const {
    return textFieldScore_->text();
}

std::string HudVFXChallenge::timeText() const {
    return textFieldTime_ ? textFieldTime_->text() : std::string();
}

void HudVFXChallenge::onAdded() {
    if (auto* world = GameplayWorld::current()) {
        world->shakeScreen(1, 0.5);
        world->screenFlash(0xFFFFFF, 0.6);
    }
    SoundSystemProxy::playSound(SOUND);
    auto* clock = HUD::clock();
    // Without a HUD clock no stage follows: the title stays transparent and doIt is not scheduled
    // from here.
    if (!clock) return;
    const double w = StageSize::WIDTH;

    fadeTo(*clock, blackQuad_, VEIL_ALPHA, 0.25);

    auto* t = textFieldTitle_.get();
    auto zoom = clock->tween(textFieldTitle_, TIME_TO_APPEAR_TITLE, "easeIn");
    zoom->to([t](double v) { t->setScale(v); }, [t] { return t->scaleX(); }, TITLE_SCALE);
    zoom->to([t](double v) { t->setAlpha(v); }, [t] { return t->alpha(); }, 1);
    // The end of the zoom drives the next stage, so removing this tween early would also stop
    // titleLanded and doIt.
    zoom->setOnComplete([this] { titleLanded(); });

    // The instruction crosses left to right, fast, slow at the centre, fast; the picture the other way.
    auto* ins = textFieldInstruction_.get();
    clock->tween(textFieldInstruction_, CROSSING_TIME, "easeOutIn")
        ->to([ins](double v) { ins->setX(v); }, [ins] { return ins->x(); }, 2 * w);
    if (picture_) {
        auto* p = picture_.get();
        clock->tween(picture_, CROSSING_TIME, "easeOutIn")
            ->to([p](double v) { p->setX(v); }, [p] { return p->x(); }, -w);
    }
}

void HudVFXChallenge::titleLanded() {
    // update takes 1 off the strength per second, so TITLE_SHAKE is also the number of seconds
    // this shake lasts.
    shake(TITLE_SHAKE, true);
    if (auto* world = GameplayWorld::current()) world->shakeScreen(1, 2);
    // The delayed call is bound through a weak reference, which does not keep the panel alive
    // while it waits.
    if (auto* clock = HUD::clock())
        clock->delayedCall(TIME_TO_DO_IT_AFTER_TITLE, [this] { doIt(); })->bindTo(weak_from_this());
}

void HudVFXChallenge::doIt() {
    // A panel already ended must not hide the clock it gave back.
    if (kill()) return;
    auto* clock = HUD::clock();
    if (!clock) return;
    textFieldTitle_->setText(DO_IT);
    if (hud_) {
        hud_->hideGameWatch();
        hud_->announceEvent(className(), DO_IT, instruction_);
    }
    fadeTo(*clock, blackQuad_, 0, 1);
    fadeTo(*clock, textFieldScore_, 1, 1);
    // The time line fades in on the game clock: slow motion slows it.
    if (textFieldTime_) fadeTo(CustomRenderer::instance().gameClock(), textFieldTime_, 1, 1);

    // Stops the shake before the flight: while it is above 0, update writes the title's x and y
    // each frame and would overwrite what the tween sets.
    shakeTitle_ = 0;
    auto* t = textFieldTitle_.get();
    auto fly = clock->tween(textFieldTitle_, 0.5, "easeIn");
    fly->to([t](double v) { t->setScale(v); }, [t] { return t->scaleX(); }, 1);
    fly->to([t](double v) { t->setX(v); }, [t] { return t->x(); }, destinyTitleX_);
    fly->to([t](double v) { t->setY(v); }, [t] { return t->y(); }, destinyTitleY_);
    // Shaking resumes only after landing, so that the corner becomes its new origin; without
    // diminish it keeps its strength.
    fly->setOnComplete([this] { shake(TITLE_SHAKE_FOR_GOOD, false); });
}

// Takes the current position as the centre of the shake. Call it while the title is at rest, since
// a position already thrown off by a running shake would become the new centre.
void HudVFXChallenge::shake(double strength, bool diminish) {
    textFieldShakeOriginX_ = textFieldTitle_->x();
    textFieldShakeOriginY_ = textFieldTitle_->y();
    shakeTitle_ = strength;
    diminishShake_ = diminish;
}

void HudVFXChallenge::updatePoints(double score, double scorePar, bool winning) {
    textFieldScore_->setText(getNiceStringFromNumber(score) + " / " + getNiceStringFromNumber(scorePar));
    // A flash on every change, green from the winning change on.
    if (winning) {
        textFieldScore_->tweenColorEnd = WINNING_COLOR;
        textFieldScoreReaction_->tweenColorEnd = WINNING_COLOR;
    }
    // Jumps to the end of the colour blend, and the tween below brings it back to 0, so a change
    // shows at once and then fades.
    textFieldScore_->setTweenColors(1);
    // Needed because removeTweens below also drops the fade-in that doIt may have running, which
    // would leave the line half transparent.
    textFieldScore_->setAlpha(1);
    if (auto* clock = HUD::clock()) {
        clock->removeTweens(textFieldScore_.get());
        auto* s = textFieldScore_.get();
        clock->tween(textFieldScore_, POP_TIME, "easeIn")
            ->to([s](double v) { s->setTweenColors(v); }, [s] { return s->tweenColors(); }, 0);
    }
    conclusion_ = winning;
    react(score);
}

// Sets the text of the pop and runs reactionCount_ from 0 to 1; update derives the pop's alpha,
// scale, colour and position from that one number.
void HudVFXChallenge::react(double number) {
    textFieldScoreReaction_->setText(getNiceStringFromNumber(number));
    auto* clock = HUD::clock();
    if (!clock) return;
    // One tween is kept and reused. Taking it off the clock before the reset and the new add makes
    // a quick second change restart the pop instead of registering the tween twice.
    if (reactionTween_) clock->remove(reactionTween_.get());
    if (!reactionTween_) {
        reactionTween_ = std::make_shared<eng::Tween>(this, POP_TIME, "easeOut");
        reactionTween_->fromTo([this](double v) { reactionCount_ = v; }, 0, 1);
        reactionTween_->bindTo(weak_from_this());
    } else {
        reactionTween_->reset(POP_TIME);
    }
    clock->add(reactionTween_);
}

void HudVFXChallenge::updateTime(double seconds) {
    if (!textFieldTime_) return;
    // Whole seconds as an int: a longer (or no) time would overflow the cast.
    constexpr double longest = std::numeric_limits<int>::max();
    // Zero, negative and NaN times fail the comparison and become 0; an infinite one is cut to the
    // largest int.
    const double clamped = seconds > 0 ? std::min(seconds, longest) : 0.0;
    // 75.75 s gives 1 minute and 15 seconds with a fraction above 0.5, so "01:15"; 75.25 s gives
    // "01.15".
    const int whole = static_cast<int>(std::floor(clamped));
    const int minutes = whole / 60;
    const int secs = whole - minutes * 60;
    // The separator blinks once a second.
    const char separator = clamped - whole > 0.5 ? ':' : '.';
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d%c%02d", minutes, separator, secs);
    textFieldTime_->setText(buf);
}

void HudVFXChallenge::update(double dt) {
    if (shakeTitle_ > 0) {
        const double s = shakeTitle_;
        // The offset is uniform from -s / 2 up to s / 2 around the stored origin, not around the
        // last position, so the title cannot wander off.
        textFieldTitle_->setX(textFieldShakeOriginX_ - s / 2 + s * eng::random01());
        textFieldTitle_->setY(textFieldShakeOriginY_ - s / 2 + s * eng::random01());
        textFieldTitle_->setRotation((-s / 2 + s * eng::random01()) * 0.1);
        if (diminishShake_) shakeTitle_ = std::max(0.0, shakeTitle_ - dt);
    }
    auto& pop = *textFieldScoreReaction_;
    if (reactionCount_ > 0) {
        // The sine is 0 at both ends and 1 halfway. At 0.5 the pop is opaque with scale 1.25, or
        // 1.5 when winning; once the tween rests at 1 the alpha is practically 0, so the pop stays
        // hidden without a reset.
        pop.setAlpha(std::sin(reactionCount_ * std::numbers::pi));
        pop.setScale(1 + reactionCount_ * (conclusion_ ? 1 : 0.5));
        pop.setTweenColors(reactionCount_);
        if (conclusion_)
            pop.setPosition(textFieldReactionOriginX_ + jitter(POP_TREMBLE),
                            textFieldReactionOriginY_ + jitter(POP_TREMBLE));
        else
            pop.setPosition(textFieldReactionOriginX_, textFieldReactionOriginY_);
    } else {
        pop.setAlpha(0);
        pop.setPosition(textFieldReactionOriginX_, textFieldReactionOriginY_);
    }
}

// die() comes through here too, so either way of ending the panel brings the clock back, even when
// doIt has not yet hidden it. The base call then sets the flag that makes a doIt still pending
// return early.
void HudVFXChallenge::setKill(bool on) {
    if (on && hud_) hud_->appearGameWatch();
    HUDVFX::setKill(on);
}

}  // namespace game
