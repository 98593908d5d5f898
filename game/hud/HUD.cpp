/*
 * Builds the in-game display, layers it, steps it each frame and turns the game's calls into
 * widget changes. update() runs warnings, lives and effects first, then either the normal widget
 * step or the end-screen step. Most widgets start hidden at zero opacity: the game makes them
 * visible and the frame step fades them in. Effects are held twice, as children of a back or front
 * layer for drawing and in vfxVec_ for updating, and the effect pass removes them from both. The
 * constructor also installs a fresh HUD clock, which the eyelids and the game-over screen use for
 * their tweens.
 */
#include "game/hud/HUD.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "engine/anim/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/display/BlendMode.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Texture.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/StageSize.hpp"
#include "game/hud/BossBar.hpp"
#include "game/hud/ComboScore.hpp"
#include "game/hud/GameOverScreen.hpp"
#include "game/hud/GodEye.hpp"
#include "game/hud/LifeBar.hpp"
#include "game/hud/LivesShow.hpp"
#include "game/hud/ResultsScreen.hpp"
#include "game/hud/Score.hpp"
#include "game/hud/WarningMaster.hpp"
#include "game/hud/WeaponMeter.hpp"
#include "game/hud/WidgetGameWatch.hpp"
#include "game/hud/vfx/HUDVFX.hpp"
#include "game/levels/LevelEntry.hpp"

namespace game {

namespace {

// Adds the elapsed seconds to the opacity, so a fade from zero takes about one second.
void fadeIn(eng::DisplayObject& widget, double dt) {
    widget.setAlpha(widget.alpha() + dt);
}

// The result may be a plain image or a movie clip, so code that needs frames has to cast and
// handle failure.
std::shared_ptr<eng::Image> hudClip(const std::string& prefix, bool loop) {
    auto clip = FingerAssets::getImageOrClip(prefix, HUD::CLIP_FPS, true, loop, false, true);
    clip->setBlendMode(eng::BlendMode::Add);
    clip->setAlpha(HUD::CLIP_ALPHA);
    clip->setTouchable(false);
    return clip;
}

/// The widgets as plain display objects, for the steps that treat them alike.
template <typename... Ts>
std::array<eng::DisplayObject*, sizeof...(Ts)> all(const std::shared_ptr<Ts>&... widgets) {
    return {static_cast<eng::DisplayObject*>(widgets.get())...};
}

// Rounds down and then limits to the 32-bit range: 2.9 gives 2, -0.5 gives -1 and 5,000,000,000
// gives INT32_MAX. Limiting before the cast matters, since converting an out-of-range double is
// undefined.
std::int32_t toInt32(double value) {
    return static_cast<std::int32_t>(std::clamp(std::floor(value), double(INT32_MIN), double(INT32_MAX)));
}

}  // namespace

HUD::HUD() {
    setName("HUD");
    stageWidth_ = StageSize::WIDTH;
    const double W = stageWidth_;
    // Whatever a previous gameplay state left on the HUD clock ends here.
    if (auto* old = CustomRenderer::hudClock()) old->purge();
    clock_ = std::make_shared<eng::Clock>();
    // clock() reads this registration, not clock_, so other HUD code can reach the clock without a
    // HUD pointer.
    CustomRenderer::setHudClock(clock_);

    godEye_ = std::make_shared<GodEye>(W, StageSize::HEIGHT);
    warningMaster_ = std::make_unique<WarningMaster>();
    vfxBack_ = std::make_shared<eng::Sprite>();
    vfxFront_ = std::make_shared<eng::Sprite>();

    meters_[METER_HOLD] = std::make_shared<WeaponMeter>(false);
    meters_[METER_HOLD]->setPosition(HOLD_METER_X, HOLD_METER_Y);
    meters_[METER_TAP] = std::make_shared<WeaponMeter>(true);
    meters_[METER_TAP]->setShowGrowth(true);
    meters_[METER_TAP]->setPosition(HOLD_METER_X, 6 + meters_[METER_TAP]->iconHeight());

    lifeBar_ = std::make_shared<LifeBar>("img_hud_heart_fill", "img_hud_heart", HEART_COLOR, 3, true);
    const auto& tap = *meters_[METER_TAP];
    // The first heart's top edge 5 px below the tap meter.
    lifeBar_->setPosition(lifeBar_->heartWidth() / 2 + 2,
                          lifeBar_->heartHeight() / 2 + (tap.y() + tap.iconHeight() + 5));

    score_ = std::make_shared<Score>(W, SCORE_HEIGHT);
    score_->setPosition(W / 2, SCORE_TOP);
    comboMeterText_ = std::make_shared<ComboScore>(W, COMBO_HEIGHT);
    comboMeterText_->setX(W / 2);
    comboMeterText_->setHomeY(COMBO_TOP);
    gameWatch_ = std::make_shared<WidgetGameWatch>();
    gameWatch_->setPosition(WATCH_X, WATCH_Y);
    lives_ = std::make_shared<LivesShow>("img_hud_thumb", 3);
    lives_->setPosition(-50, 80);
    bossBar_ = std::make_shared<BossBar>(BOSS_FILL_WIDTH, BOSS_FILL_HEIGHT);
    bossBar_->setFillColor(BOSS_COLOR);
    // The bar is 2 px wider than its fill because of the frame, so this pivot is its right edge,
    // which then sits 2 px inside the stage's right side.
    bossBar_->setPivotX(BOSS_FILL_WIDTH + 2);
    bossBar_->setPosition(W - 2, BOSS_TOP);

    powerUpWisp_ = hudClip("img_hud_wisp", true);
    // Centred, so that the wisp's position and its target refer to its middle.
    powerUpWisp_->setPivotX(powerUpWisp_->width() / 2);
    powerUpWisp_->setPivotY(powerUpWisp_->height() / 2);
    powerUp_ = hudClip("img_hud_vfx_thunder", false);
    powerUp_->setScaleX(THUNDER_SCALE_X);
    // The thunder is matched to the meter's height only when the picture has a height of its own
    // to scale.
    if (powerUp_->height() > 0) powerUp_->setHeight(meters_[METER_HOLD]->iconHeight());

    // Back to front.
    addChild(godEye_);
    addChild(vfxBack_);
    addChild(lifeBar_);
    addChild(score_);
    addChild(comboMeterText_);
    addChild(gameWatch_);
    addChild(meters_[METER_HOLD]);
    addChild(meters_[METER_TAP]);
    addChild(lives_);
    addChild(bossBar_);
    addChild(powerUpWisp_);
    addChild(powerUp_);
    addChild(vfxFront_);

    // Zero opacity as well as hidden, so that each one fades in from nothing once it is made
    // visible.
    for (auto* widget : all(lifeBar_, score_, comboMeterText_, gameWatch_, bossBar_)) {
        widget->setVisible(false);
        widget->setAlpha(0);
    }
    // The meters keep their opacity here; they fade in only after something has lowered it, as
    // disableMeter() does.
    for (auto& meter : meters_) meter->setVisible(false);
    lives_->setVisible(false);
    powerUpWisp_->setVisible(false);
    powerUp_->setVisible(false);
}

HUD::~HUD() = default;

eng::Clock* HUD::clock() {
    return CustomRenderer::hudClock();
}

// A missing picture becomes a white block of the requested size, so the caller gets a texture
// either way.
std::shared_ptr<eng::Texture> HUD::textureOrBlank(const std::string& name, double width, double height) {
    if (auto texture = FingerAssets::getTexture(name)) return texture;
    return eng::Texture::solid(width, height, 0xFFFFFF);
}

std::shared_ptr<eng::Image> HUD::imageOrEmpty(const std::string& name) {
    auto texture = FingerAssets::getTexture(name);
    if (!texture) texture = eng::Texture::solid(1, 1, 0x000000, 0);
    return std::make_shared<eng::Image>(std::move(texture));
}

// ---- the frame --------------------------------------------------------------------------------------------

void HUD::update(double timeDelta) {
    // These three steps come before the branch, so warnings, lives and effects keep running under
    // an end screen.
    warningMaster_->updateWarnings();
    lives_->update(timeDelta);
    effectPass(timeDelta);
    if (!isShowingAnEndScreen())
        widgetsStep(timeDelta);
    else
        endScreenStep(timeDelta);
}

void HUD::effectPass(double timeDelta) {
    // Last registered first; one registered during the pass lies beyond the start and waits for the next
    // frame, and one that finishes in its own update leaves in this pass.
    for (std::size_t i = vfxVec_.size(); i-- > 0;) {
        if (i >= vfxVec_.size()) continue;  // the list was dropped from inside an update
        // A shared copy, not a reference: the effect may be dropped from the list during its own
        // update and must live until this step ends.
        auto effect = vfxVec_[i];
        effect->update(timeDelta);
        if (!effect->kill()) continue;
        effect->removeFromParent();
        // Looked up again because the update may have changed the list, so i need not point at
        // this effect any more.
        const auto it = std::find(vfxVec_.begin(), vfxVec_.end(), effect);
        if (it != vfxVec_.end()) vfxVec_.erase(it);
    }
}

void HUD::widgetsStep(double timeDelta) {
    if (gameWatch_->visible()) fadeIn(*gameWatch_, timeDelta);
    // The bar has two fades: its own update() brings in the frame and fill, while this one raises
    // the opacity of the bar as a whole.
    if (bossBar_->visible()) {
        bossBar_->update(timeDelta);
        fadeIn(*bossBar_, timeDelta);
    }
    if (lifeBar_->visible()) {
        lifeBar_->update(timeDelta);
        fadeIn(*lifeBar_, timeDelta);
    }
    if (score_->visible()) {
        score_->update(timeDelta);
        fadeIn(*score_, timeDelta);
        // The combo text is updated only while the score shows.
        if (comboMeterText_->visible()) comboMeterText_->update(timeDelta);
    }
    for (auto& meter : meters_) {
        if (!meter->visible()) continue;
        meter->update(timeDelta);
        if (meter->alpha() < 1) fadeIn(*meter, timeDelta);
    }
    // Handled before the wisp, so a thunder started by wispStep() in this frame is not checked for
    // its end until the next one.
    if (powerUp_->visible()) {
        const auto* clip = dynamic_cast<const eng::MovieClip*>(powerUp_.get());
        // Hides the thunder once it is on its last frame. A plain image has no frames and goes at
        // the first check.
        if (!clip || clip->currentFrame() + 1 >= clip->numFrames()) powerUp_->setVisible(false);
    }
    if (powerUpWisp_->visible()) wispStep(timeDelta);
}

void HUD::wispStep(double timeDelta) {
    const Vector2D at(powerUpWisp_->x(), powerUpWisp_->y());
    // With a speed of 200 and a frame of 0.1 s the step is 20 px; if the target is 15 px away, the
    // wisp is placed on it.
    const double stepLength = powerUpWispVelocity_.length() * timeDelta;
    // A step that reaches or passes the target stops on it: a long frame must not carry the wisp over the
    // arrival diamond and off for good.
    if (stepLength >= at.distance(powerUpWispTarget_))
        powerUpWisp_->setPosition(powerUpWispTarget_.x, powerUpWispTarget_.y);
    else
        powerUpWisp_->setPosition(at.x + powerUpWispVelocity_.x * timeDelta,
                                  at.y + powerUpWispVelocity_.y * timeDelta);
    // The sum of the two axis distances, cheaper than a true length, which makes the arrival area
    // a diamond.
    const double left = std::fabs(powerUpWisp_->x() - powerUpWispTarget_.x) +
                        std::fabs(powerUpWisp_->y() - powerUpWispTarget_.y);
    if (left >= WISP_ARRIVAL) return;
    // The same clip serves every pick-up, so it is stopped and played again for each arrival.
    if (auto* clip = dynamic_cast<eng::MovieClip*>(powerUp_.get())) {
        clip->stop();
        clip->play();
    }
    powerUp_->setVisible(true);
    powerUpWisp_->setVisible(false);
}

void HUD::endScreenStep(double timeDelta) {
    // When both end screens exist, only the results are stepped.
    if (results_)
        results_->update(timeDelta);
    else if (gameOver_)
        gameOver_->update(timeDelta);
    // The boss bar's opacity decides for the whole group: once it is down to zero, none of these
    // widgets is changed any further.
    if (bossBar_->alpha() <= 0) return;
    for (auto* widget : all(gameWatch_, bossBar_, lifeBar_, score_, lives_, meters_[0], meters_[1]))
        widget->setAlpha(widget->alpha() - END_FADE * timeDelta);
}

// ---- what the game tells it -------------------------------------------------------------------------------

void HUD::hideGameWatch() {
    gameWatch_->setVisible(false);
}

void HUD::appearGameWatch() {
    gameWatch_->setVisible(true);
}

void HUD::setDisplayFingerHealth(int health) {
    lifeBar_->setHealthUnits(health);
}

void HUD::setDisplayScore(std::int64_t value) {
    // Totals beyond the 32-bit range are shown as its limit.
    score_->updateScore(toInt32(static_cast<double>(value)), true);
}

void HUD::setDisplayScoreBuffer(double value, double multiplier) {
    // An amount sent while the text is hidden is dropped, not kept for later.
    if (!comboMeterText_->visible()) return;
    // A new amount ends the pay-out pulse, so the text is steady again until it is told otherwise.
    comboMeterText_->setDisappearing(false);
    comboMeterText_->updateScoreNow(toInt32(value), multiplier);
}

void HUD::setDisplayScoreBufferVisible(bool on) {
    // Depends on the score being visible at the time of the call; a request made before that
    // leaves the combo text hidden and has to be repeated.
    comboMeterText_->setVisible(score_->visible() && on);
}

void HUD::setDisplayScoreBufferDisappearing(bool on) {
    comboMeterText_->setDisappearing(on);
}

void HUD::fadeComboScore() {
    comboMeterText_->fade();
}

void HUD::powerUpAcquired(int which, double whereX, double whereY, std::uint32_t color) {
    const auto& target = meter(which);
    // Set before the target is taken below, because the wisp flies to the thunder's position and
    // so to the row of the chosen meter.
    powerUp_->setY(target.y());
    powerUp_->setTint(color);
    auto* world = GameplayWorld::current();
    const Vector2D camera = world ? world->cameraPosition() : Vector2D();
    powerUpWisp_->setVisible(true);
    // Converts from world to screen: an item at x 500 with the camera at 300 starts the wisp at
    // 200. Without a world the camera counts as zero.
    powerUpWisp_->setPosition(whereX - camera.x, whereY - camera.y);
    powerUpWisp_->setTint(color);
    powerUpWispTarget_ = Vector2D(powerUp_->x(), powerUp_->y());
    powerUpWispVelocity_ =
        Vector2D(powerUpWispTarget_.x - powerUpWisp_->x(), powerUpWispTarget_.y - powerUpWisp_->y());
    // Only the direction of the difference is kept, so the wisp flies at the same speed from near
    // and far. There is one wisp, so a new pick-up takes it over even in mid-flight.
    powerUpWispVelocity_.setLength(WISP_SPEED);
}

void HUD::displayLives(int livesAmount, double duration) {
    lives_->displayLives(livesAmount, duration);
}

void HUD::disableMeter(int whichMeter) {
    auto& m = meter(whichMeter);
    // Zeroed so that the meter fades in again when updateWeaponMeter() next makes it visible.
    m.setAlpha(0);
    m.setVisible(false);
}

void HUD::updateWeaponMeter(int whichMeter, std::uint32_t weaponColor, int weaponLevel, int level,
                            double value) {
    auto& m = meter(whichMeter);
    m.setVisible(true);
    m.updateMeter(weaponLevel, weaponColor, level, value);
}

void HUD::displayBossMeter(double ratio) {
    bossBar_->setLifeRatio(ratio);
}

void HUD::appearBossBar(double duration) {
    // This starts the bar's own fade, but the bar is updated only while visible, so
    // appearEverything() or the like is needed too.
    bossBar_->appear(duration);
}

// The weapon meters are left out: each appears with its first updateWeaponMeter() call.
void HUD::appearEverything() {
    for (auto* widget :
         all(gameWatch_, lifeBar_, bossBar_, score_, comboMeterText_, lives_, vfxBack_, vfxFront_))
        widget->setVisible(true);
}

void HUD::deleteStuff() {
    // Only detaches the widgets; the members still own them, so later setter calls have valid
    // objects to work on.
    removeChildren();
    // May happen inside an effect's update, which is why effectPass() checks its index against the
    // size on each round.
    vfxVec_.clear();
}

void HUD::addHudVFX(std::shared_ptr<HUDVFX> effect) {
    (effect->isInFront() ? vfxFront_ : vfxBack_)->addChild(effect);
    if (effect->announcedOnAdd()) announceEvent(effect->className(), effect->text1(), effect->text2());
    // The pointer is moved from here, so this has to stay last, after the layer and the
    // announcement have used it.
    vfxVec_.push_back(std::move(effect));
}

bool HUD::isTooSlow() const {
    return score_->isTooSlow();
}

// ---- end screens ------------------------------------------------------------------------------------------

void HUD::resultsScreen(std::shared_ptr<LevelEntry> lvlEntry, std::int32_t points, int life,
                        std::int32_t time, std::function<void()> retryFunc,
                        std::function<void()> continueFunc, std::function<void()> leaveFunc,
                        std::int32_t currentHighscore) {
    // The first call wins: a second one changes nothing and its callbacks are discarded.
    if (results_) return;
    results_ =
        std::make_shared<ResultsScreen>(std::move(lvlEntry), points, life, time, std::move(retryFunc),
                                        std::move(continueFunc), std::move(leaveFunc), currentHighscore);
    // The back layer puts the results beneath the widgets, while the game-over screen goes in the
    // front layer above them.
    vfxBack_->addChild(results_);
    announceEvent("ResultsScreen", ResultsScreen::TITLE, "");
}

void HUD::gameOverScreen(std::function<void()> retryFunc, std::function<void()> leaveFunc) {
    if (gameOver_) return;
    // Clears the warnings before the screen is built, so none is left over it.
    warningMaster_->removeAll();
    gameOver_ = std::make_shared<GameOverScreen>(std::move(retryFunc), std::move(leaveFunc));
    vfxFront_->addChild(gameOver_);
    // Comes after construction because the tip is drawn in the screen's constructor.
    announceEvent("GameOverScreen", GameOverScreen::TITLE, gameOver_->tipText());
}

bool HUD::isResultsReady() const {
    return results_ && results_->isReady();
}

void HUD::getResultsReady() {
    // Calling too early is logged and ignored, whereas getResultsScoreReady() ignores it silently.
    if (!results_) {
        eng::log::debug("WARNING Trying to get Results ready when it has not even been added in parent.");
        return;
    }
    results_->getReady();
}

bool HUD::isResultsScoreReady() const {
    return results_ && results_->isShowingPoints();
}

void HUD::getResultsScoreReady() {
    if (results_) results_->showPoints();
}

void HUD::announceEvent(const std::string& className, const std::string& text1, const std::string& text2) {
    // Listeners get the event through this signal, from effects that announce themselves as well
    // as from the two end screens.
    eventShown.dispatch(className, text1, text2);
}

void HUD::announceMessage(const std::string& text, std::uint32_t color) {
    messageShown.dispatch(text, color);
}

}  // namespace game
