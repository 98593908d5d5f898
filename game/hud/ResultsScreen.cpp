/*
 * Plays the end-of-level sequence in stages that are gated by the alpha and position of the items
 * themselves, not by a state variable. The constructor builds everything transparent; update()
 * then raises the title, fades in the panel, fades in the rows and runs the counters, and near the
 * end of the count calls verdict(). That call repeats every frame from then on, so whatever it
 * starts guards itself with a flag or a counter. Star and high score effects run on the HUD's
 * clock. The two skips only move the same values ahead, and update() carries on from there.
 */
#include "game/hud/ResultsScreen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/Clock.hpp"
#include "engine/anim/DelayedCall.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/display/Image.hpp"
#include "game/GameplayWorld.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/database/DBLevelInfo.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/HudText.hpp"
#include "game/hud/LifeBarResultsScreen.hpp"
#include "game/hud/Score.hpp"
#include "game/hud/vfx/HudVfxRightLeftButtons.hpp"
#include "game/hud/vfx/HudVfxTopButton.hpp"
#include "game/levels/LevelEntry.hpp"

namespace game {

namespace {

// One star index, 0 to 2, picks the picture here, the sound below and the slot in stars_, so the
// three must keep the same length and order.
constexpr std::array<const char*, 3> kStarTextures = {"img_menu_results_s1", "img_menu_results_s2",
                                                      "img_menu_results_s3"};
constexpr std::array<const char*, 3> kStarSounds = {"sfx_coin_bronze", "sfx_coin_silver", "sfx_coin_gold"};

// The pivot sits in the middle of the picture, so x and y name its centre and scaling grows it
// evenly around that point.
std::shared_ptr<eng::Image> centredAt(const std::string& texture, double x, double y) {
    auto image = HUD::imageOrEmpty(texture);
    image->setPivotX(image->width() / 2);
    image->setPivotY(image->height() / 2);
    image->setPosition(x, y);
    image->setTouchable(false);
    return image;
}

}  // namespace

ResultsScreen::ResultsScreen(std::shared_ptr<LevelEntry> lvlEntry, std::int32_t points, int life,
                             std::int32_t time, std::function<void()> retryFunction,
                             std::function<void()> continueFunction, std::function<void()> leaveFunction,
                             std::int32_t currentHighscore)
    : lvlEntry_(std::move(lvlEntry)),
      points_(points),
      life_(life),
      time_(time),
      currentHighscore_(currentHighscore),
      retryFunction_(std::move(retryFunction)),
      continueFunction_(std::move(continueFunction)),
      leaveFunction_(std::move(leaveFunction)),
      targetTime_(time) {
    const double w = StageSize::WIDTH, h = StageSize::HEIGHT;
    setTouchable(false);

    // The panel is made first because its width places both columns. A width of 1 or less is taken
    // as a missing picture.
    bg_ = centredAt("img_menu_results_bg", w / 2, h / 2);
    bg_->setAlpha(0);
    const double panelWidth = bg_->width() > 1 ? bg_->width() : PANEL_WIDTH;
    const double labelX = w / 2 - panelWidth / 2 + ROW_INSET;
    // Value fields are a whole stage wide and right-aligned, so they start w to the left of where
    // their text must end. With a 144 px panel the text ends at w / 2 + 72 - 12 = w / 2 + 60,
    // mirroring the labels, which start at w / 2 - 60.
    const double valueX = w / 2 + panelWidth / 2 - ROW_INSET - w;

    stageCleared_ = std::make_shared<HudText>(HudText::Settings{.width = w,
                                                                .height = 50,
                                                                .text = TITLE,
                                                                .size = TITLE_SIZE,
                                                                .color = TEXT_COLOR,
                                                                .hAlign = HudText::HAlign::Center,
                                                                .vAlign = HudText::VAlign::Center});
    stageCleared_->setY(TITLE_START_Y);
    stageCleared_->setAlpha(0);

    scoreTxt_ = rowText("Score", false);
    highscoreTxt_ = rowText("Best", false);
    lifeTxt_ = rowText("Health", false);
    timeTxt_ = rowText("Time", false);
    // The par label and the par value are created together or not at all; later code tests one
    // pointer and relies on the other.
    const bool withPar = lvlEntry_ && lvlEntry_->hasParTime();
    if (withPar) parTimeTxt_ = rowText("Par", false);

    auto valueScore = [](std::int32_t target) {
        auto score = std::make_shared<Score>(StageSize::WIDTH, ROW_HEIGHT);
        // Score puts its pivot at half its width; it is reset so that x means the left edge, as
        // the column arithmetic assumes.
        score->setPivotX(0);
        if (auto* field = score->field()) {
            field->setHAlign(eng::TextField::HAlign::Right);
            field->setVAlign(eng::TextField::VAlign::Center);
        }
        score->setAlpha(0);
        // Without the immediate flag this only sets the target and the step size; the number moves
        // when update() or immediateUpdate() is called.
        score->updateScore(target, false);
        return score;
    };
    scoreImg_ = valueScore(points_);
    highscoreImg_ = valueScore(currentHighscore_);
    timeImg_ = rowText("0", true);
    if (withPar) parTimeImg_ = rowText("0", true);
    lifeImg_ =
        std::make_shared<LifeBarResultsScreen>(w, "img_hud_heart_fill", "img_hud_heart", HEART_COLOR, life_);
    lifeImg_->setAlpha(0);

    // Both arrays follow the order of ROW_Y. The empty slot in the value row is the hearts, placed
    // separately below, and the par entries are null without a par time.
    const std::array<HudText*, 5> labelRow = {scoreTxt_.get(), highscoreTxt_.get(), lifeTxt_.get(),
                                              timeTxt_.get(), parTimeTxt_.get()};
    const std::array<eng::DisplayObject*, 5> valueRow = {scoreImg_.get(), highscoreImg_.get(), nullptr,
                                                         timeImg_.get(), parTimeImg_.get()};
    for (std::size_t i = 0; i < ROW_Y.size(); ++i) {
        if (labelRow[i]) labelRow[i]->setPosition(labelX, ROW_Y[i]);
        if (valueRow[i]) valueRow[i]->setPosition(valueX, ROW_Y[i]);
    }
    // The hearts are placed by the right edge of the value column and the middle of their row, y
    // 93 + 10 = 103, unlike the text fields, which are placed by their top left corner.
    lifeImg_->setPosition(valueX + w, ROW_Y[2] + ROW_HEIGHT / 2);

    // Children are added back to front: the panel lies under the rows and the stars come last,
    // over everything else.
    addChild(bg_);
    addChild(stageCleared_);
    addChild(scoreTxt_);
    addChild(scoreImg_);
    addChild(highscoreTxt_);
    addChild(highscoreImg_);
    addChild(lifeTxt_);
    addChild(lifeImg_);
    addChild(timeTxt_);
    addChild(timeImg_);
    if (withPar) {
        addChild(parTimeTxt_);
        addChild(parTimeImg_);
    }
    for (std::size_t i = 0; i < stars_.size(); ++i) {
        stars_[i] = centredAt(kStarTextures[i], w / 2, h / 2);
        stars_[i]->setAlpha(0);
        addChild(stars_[i]);
    }
}

ResultsScreen::~ResultsScreen() = default;

// The flag picks both colour and alignment: values are right-aligned, labels left-aligned. The
// field starts transparent so that update() can fade it in with the others.
std::shared_ptr<HudText> ResultsScreen::rowText(const std::string& text, bool value) const {
    auto field = std::make_shared<HudText>(
        HudText::Settings{.width = StageSize::WIDTH,
                          .height = ROW_HEIGHT,
                          .text = text,
                          .size = ROW_SIZE,
                          .color = value ? VALUE_COLOR : TEXT_COLOR,
                          .hAlign = value ? HudText::HAlign::Right : HudText::HAlign::Left,
                          .vAlign = HudText::VAlign::Center});
    field->setAlpha(0);
    return field;
}

std::vector<const HudText*> ResultsScreen::labels() const {
    std::vector<const HudText*> out = {scoreTxt_.get(), highscoreTxt_.get(), lifeTxt_.get(), timeTxt_.get()};
    if (parTimeTxt_) out.push_back(parTimeTxt_.get());
    return out;
}

// Everything that fades in as one group. The pointers are borrowed from the members, so they are
// good only while the screen lives.
std::vector<eng::DisplayObject*> ResultsScreen::rowItems() const {
    std::vector<eng::DisplayObject*> out = {scoreTxt_.get(), highscoreTxt_.get(), lifeTxt_.get(),
                                            timeTxt_.get(),  scoreImg_.get(),     highscoreImg_.get(),
                                            lifeImg_.get(),  timeImg_.get()};
    if (parTimeTxt_) {
        out.push_back(parTimeTxt_.get());
        out.push_back(parTimeImg_.get());
    }
    return out;
}

std::vector<const HudVfxMenuButtons*> ResultsScreen::buttonEffects() const {
    std::vector<const HudVfxMenuButtons*> out;
    if (pairButtons_) out.push_back(pairButtons_.get());
    if (topButton_) out.push_back(topButton_.get());
    return out;
}

// Only the seconds are padded and minutes never turn into hours: 125 gives "2m05s" and 3600 gives
// "60m00s".
std::string ResultsScreen::timeText(std::int64_t seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lldm%02llds", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return buf;
}

// ---- the frame --------------------------------------------------------------------------------------------

void ResultsScreen::update(double timeDelta) {
    // The remaining wait for the next star slot, held at zero so that idle time is not saved up as
    // credit.
    nextStarDelay_ = std::max(0.0, nextStarDelay_ - timeDelta);
    // The tally ends at the start of the frame after the one that passed its half.
    if (showingBonus_ && !alreadyShownAllBonus_) alreadyShownAllBonus_ = true;

    // The title climbs 137 px at 80 px a second, about 1.7 s, while its alpha grows by 1 a second.
    // Until it rests, the return below holds back every later stage.
    if (stageCleared_->y() > TITLE_REST_Y) {
        stageCleared_->setY(std::max(TITLE_REST_Y, stageCleared_->y() - TITLE_SPEED * timeDelta));
        stageCleared_->setAlpha(stageCleared_->alpha() + timeDelta);
    }
    if (stageCleared_->y() > TITLE_REST_Y) return;

    if (bg_->alpha() < PANEL_ALPHA) bg_->setAlpha(bg_->alpha() + timeDelta);
    // Tested again after the fade step, so the rows start in the same frame in which the panel
    // reaches 0.75.
    if (bg_->alpha() >= PANEL_ALPHA) {
        // The "Score" label stands for the whole group, since all row items gain the same alpha
        // each frame. The counters start once it is past half.
        if (scoreTxt_->alpha() > COUNTERS_FROM) {
            scoreImg_->update(timeDelta);
            // The stored best does not count up; it is set to its target each frame.
            highscoreImg_->immediateUpdate();
            lifeImg_->update(timeDelta);
            if (nowTime_ < targetTime_) {
                // At least a second a frame, so very short frames still count.
                const auto step = static_cast<std::int32_t>(std::floor(TIME_SPEED * timeDelta));
                // The step is rounded down: at 60 frames a second 150 / 60 = 2.5 becomes 2. The
                // outer min() keeps the last step from passing the real time.
                nowTime_ = std::min(targetTime_, nowTime_ + std::max<std::int32_t>(1, step));
                timeImg_->setText(timeText(nowTime_));
            }
            // parTimeImg_ exists only when there is a level entry with a par time, so lvlEntry_
            // needs no check here.
            if (parTimeImg_) parTimeImg_->setText(timeText(static_cast<std::int64_t>(lvlEntry_->parTime)));
            // Whichever comes first ends the tally. A target of 1,000,000 gets there at 100,000
            // shown, a target of 150,000 just past 75,000.
            if (scoreImg_->scoreCompletionRatio() > BONUS_RATIO ||
                scoreImg_->scoreBeingShownRightNow() > BONUS_SHOWN)
                showingBonus_ = true;
        }
        if (scoreTxt_->alpha() < ROWS_SHOWN)
            for (auto* item : rowItems()) item->setAlpha(item->alpha() + timeDelta);
    }
    // Score reports a ratio of 1 for a target of zero or less. tooSlow() sets the target to zero,
    // so the condition stays true after that verdict as well.
    if (scoreImg_->scoreCompletionRatio() > VERDICT_RATIO) verdict();
}

// Matching the par exactly is still in time: with a par of 90, 90 passes and 91 is too slow.
// Without a par time no run is too slow.
bool ResultsScreen::isTooSlow() const {
    return lvlEntry_ && lvlEntry_->hasParTime() && time_ > lvlEntry_->parTime;
}

// Runs every frame once the count is nearly done. A slow run gets no stars and no high score
// check; its effects happen once, behind tooSlowShown_. The buttons come either way.
void ResultsScreen::verdict() {
    if (isTooSlow()) {
        if (!tooSlowShown_) {
            tooSlowShown_ = true;
            scoreImg_->tooSlow();
            timeImg_->setColor(SLOW_COLOR);
            if (parTimeImg_) parTimeImg_->setColor(SLOW_COLOR);
            SoundSystemProxy::playSound(SLOW_SOUND);
        }
    } else {
        scheduleStars();
        checkHighscore();
    }
    showButtons();
}

// Uses the number shown at this moment, so further stars can be earned while the last part of the
// count runs. showingNStars_ only grows, which keeps a star from being scheduled twice. If three
// are due at once, the first appears now and the others after 1 and 2 seconds.
void ResultsScreen::scheduleStars() {
    const int n = lvlEntry_ ? lvlEntry_->getNStarsFor(scoreImg_->scoreBeingShownRightNow()) : 0;
    auto* clock = HUD::clock();
    // Capped at the number of star images, so a larger result cannot index past the arrays.
    while (showingNStars_ < std::min<int>(n, static_cast<int>(stars_.size()))) {
        const int index = showingNStars_++;
        // No wait means now, not at the clock's next advance.
        if (nextStarDelay_ <= 0)
            appearStar(index);
        else if (clock)
            clock->delayedCall(nextStarDelay_, [this, index] { appearStar(index); })
                ->bindTo(weak_from_this());
        // Added after each star, so the wait also spaces out stars earned in later frames.
        nextStarDelay_ += STAR_GAP;
    }
}

// The star shrinks from ten times its size to normal while fading in. The callbacks hold a bare
// this, hence the binding to the screen's weak pointer at the end.
void ResultsScreen::appearStar(int index) {
    auto* clock = HUD::clock();
    if (!clock) return;
    ++starsShown_;
    const auto& star = stars_[static_cast<std::size_t>(index)];
    auto* s = star.get();
    s->setScale(STAR_SCALE);
    auto in = clock->tween(star, STAR_TIME, "easeIn");
    in->to([s](double v) { s->setScale(v); }, [s] { return s->scaleX(); }, 1);
    in->to([s](double v) { s->setAlpha(v); }, [s] { return s->alpha(); }, 1);
    // On landing, the sound plays and a copy of the star grows to 1.5 and fades out over the
    // original, which stays in place.
    in->setOnComplete([this, index] {
        SoundSystemProxy::playSound(kStarSounds[static_cast<std::size_t>(index)]);
        const auto& original = *stars_[static_cast<std::size_t>(index)];
        auto glow = centredAt(kStarTextures[static_cast<std::size_t>(index)], original.x(), original.y());
        addChild(glow);
        auto* g = glow.get();
        auto out = HUD::clock()->tween(glow, GLOW_TIME, "easeOut");
        out->to([g](double v) { g->setScale(v); }, [g] { return g->scaleX(); }, GLOW_SCALE);
        out->to([g](double v) { g->setAlpha(v); }, [g] { return g->alpha(); }, 0);
        // No member keeps the glow, so it has to take itself out of the child list or each star
        // would leave an invisible child behind.
        out->setOnComplete([g] { g->removeFromParent(); });
    });
    in->bindTo(weak_from_this());
}

// The flag is set before the comparison, so the question is settled once, even when the answer is
// no. Without a current world the points given to the constructor stand in.
void ResultsScreen::checkHighscore() {
    if (showedHighscore_) return;
    showedHighscore_ = true;
    auto* world = GameplayWorld::current();
    const std::int32_t score = world ? DBLevelInfo::toHighscore(world->scoreLevel()) : points_;
    // An equal score counts here too, although the save keeps only a higher one.
    if (score < currentHighscore_) return;
    if (auto* clock = HUD::clock())
        clock->delayedCall(HIGHSCORE_DELAY, [this] { showHighscore(); })->bindTo(weak_from_this());
}

// Reads the score again instead of taking it from checkHighscore(), since this runs after a delay.
// Without a world the flash and the announcement are left out, but the title, colour and sound
// still change.
void ResultsScreen::showHighscore() {
    auto* world = GameplayWorld::current();
    const std::int32_t best = world ? DBLevelInfo::toHighscore(world->scoreLevel()) : points_;
    auto* b = highscoreImg_.get();
    b->setScale(BEST_SCALE);
    b->setColor(0x000000);
    // This moves the target too, so the immediateUpdate() made every frame keeps showing the new
    // best. It also sets scaleX to Score's own pulse size, so the two axes shrink from separately
    // set values.
    b->updateScore(best, true);
    // Its own update never runs, so its colour is tweened here.
    auto tween = HUD::clock()->tween(highscoreImg_, BEST_TIME, "easeOut");
    tween->to([b](double v) { b->setScaleX(v); }, [b] { return b->scaleX(); }, 1);
    tween->to([b](double v) { b->setScaleY(v); }, [b] { return b->scaleY(); }, 1);
    tween->colorTo([b](std::uint32_t c) { b->setColor(c); }, [b] { return b->color(); }, HIGHSCORE_COLOR);
    if (world) world->screenFlash(HIGHSCORE_FLASH, HIGHSCORE_FLASH_TIME);
    stageCleared_->setText(NEW_HIGHSCORE);
    stageCleared_->setColor(HIGHSCORE_COLOR);
    SoundSystemProxy::playSound("sfx_cheers", CHEERS_VOLUME);
    if (auto* hud = world ? world->headsUpDisplay() : nullptr)
        hud->announceEvent("ResultsScreen", NEW_HIGHSCORE, "");
}

// Reached from both verdict() and the first skip; the flag keeps a verdict that follows a skip
// from making a second set.
void ResultsScreen::showButtons() {
    if (showedButtons_) return;
    showedButtons_ = true;
    // No next entry (Survival, the final level) is no fault: the button stays blue.
    const auto& next = lvlEntry_ ? lvlEntry_->nextLevel : nullptr;
    const bool toFinalLevel = next && next->levelClass == FINAL_LEVEL_CLASS;
    pairButtons_ = HUDVFX::make<HudVfxRightLeftButtons>(retryFunction_, continueFunction_, "Retry",
                                                        "Continue", toFinalLevel);
    topButton_ = HUDVFX::make<HudVfxTopButton>(leaveFunction_, "Leave to Menu");
}

// ---- the skips --------------------------------------------------------------------------------------------

bool ResultsScreen::isReady() const {
    // The alpha is full after about a second, before the title comes to rest, so this can be true
    // while it is still rising.
    return stageCleared_->alpha() >= 1;
}

// Opens the title and panel gates of update() at once. The rows and counters are not touched and
// still fade and run from where they are. The max() keeps a panel that is already more opaque from
// stepping back.
void ResultsScreen::getReady() {
    stageCleared_->setAlpha(1);
    stageCleared_->setY(TITLE_REST_Y);
    bg_->setAlpha(std::max(PANEL_ALPHA, bg_->alpha()));
    showButtons();
}

bool ResultsScreen::isShowingPoints() const {
    return scoreImg_->isShowingCorrectPoints() && alreadyShownAllBonus_;
}

// Both halves of isShowingPoints() are dealt with here: the flag ends the tally without waiting
// for half the count, and the number jumps to its target. The verdict follows from the next
// update() once the title rests.
void ResultsScreen::showPoints() {
    alreadyShownAllBonus_ = true;
    scoreImg_->immediateUpdate();
}

}  // namespace game
