/*
 * Runs one play of a level: it builds the world, HUD, avatar and input, steps them each frame, and
 * clears shared services when another state takes over. initialize must come first, since most
 * methods use the parts it makes. Each frame, update advances HUD, score, level, camera and shake,
 * then branches on the mode, and placeDisplay lays out the result. Score, pause, endings and
 * layers are delegated to helper objects. The static functions let other game code reach the
 * running gameplay through GameplayWorld::current, and do nothing or return an empty value when
 * there is none.
 */
#include "game/FingerState.hpp"

#include <array>
#include <cmath>

#include "engine/anim/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"
#include "engine/framework/Engine.hpp"
#include "engine/framework/GameObject.hpp"
#include "game/CameraDirector.hpp"
#include "game/CameraView.hpp"
#include "game/CustomRenderer.hpp"
#include "game/Finger.hpp"
#include "game/FingerStateWorld.hpp"
#include "game/GameplayWorld.hpp"
#include "game/LevelEnds.hpp"
#include "game/PauseControl.hpp"
#include "game/Platform.hpp"
#include "game/ScreenFade.hpp"
#include "game/ScreenLight.hpp"
#include "game/ScreenShake.hpp"
#include "game/Session.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/background/Background.hpp"
#include "game/background/Foreground.hpp"
#include "game/background/ForegroundProp.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/factories/Factories.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/PauseButton.hpp"
#include "game/hud/Score.hpp"
#include "game/hud/WidgetGameWatch.hpp"
#include "game/hud/vfx/HudVfxBossName.hpp"
#include "game/input/PlayerController.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/menu/PopupPauseGame.hpp"
#include "game/physics/CollisionGroups.hpp"
#include "game/physics/EngineCategoryRegistry.hpp"
#include "game/physics/PhysicsSpace.hpp"
#include "game/powers/Power.hpp"
#include "game/powers/PowerSpiritAttackRocket.hpp"
#include "game/vfxs/PoolVFX.hpp"
#include "game/weapons/HoldWeapon.hpp"
#include "game/weapons/TapWeapon.hpp"
#include "game/weapons/Weapon.hpp"

namespace game {

namespace {

// The gameplay state while it runs: bound by its initialisation, cleared when it goes (or its session ends).
ServiceSlot<FingerState> current("FingerState.state");

// The run's settings of every gameplay state: where the ways out lead, how the level is made.
struct Settings {
    FingerState::Exits exits;
    FingerState::LevelMaker levelMaker;
    eng::Signal<FingerState&> initialized;
};

// Held by the session and not by a state, so exits and level maker carry over from one gameplay
// state to the next. startIn must have run before setLevelMaker, exits or initialized is used.
ServiceSlot<Settings> settings("FingerState");

}  // namespace

// ---- class-level access -----------------------------------------------------------------------------------

namespace {

// Null while no gameplay is bound. Each forwarder below tests it, so an effect or score asked for
// between two states is dropped without an error.
GameplayWorld* world() {
    return GameplayWorld::current();
}

}  // namespace

FingerState* FingerState::state() {
    return current.find();
}

const Vector2D& FingerState::getCameraPosition() {
    static const Vector2D nowhere;
    if (auto* s = state()) return s->cameraPosition();
    eng::log::debug("Oops. Camera accessed while changing the state!");
    return nowhere;
}

const Vector2D& FingerState::cameraPosition() const {
    static const Vector2D nowhere;
    // The view exists only once initialize has taken the camera; before that the answer is the
    // origin.
    if (!view_) {
        eng::log::debug("Oops. Camera accessed while changing the state!");
        return nowhere;
    }
    // After the state is left the camera is no longer asked: the position the view last kept is
    // returned, with a log line.
    if (isLeft()) {
        eng::log::debug("Oops. Camera accessed while changing the state!");
        return view_->cachedPosition();
    }
    return view_->position();
}

Finger* FingerState::getFinger() {
    auto* w = world();
    return w ? w->finger() : nullptr;
}

GlobalSignals* FingerState::signals() {
    auto* w = world();
    return w ? w->globalSignals() : nullptr;
}

eng::Engine* FingerState::gameEngine() {
    auto* w = world();
    if (w && w->engine()) return w->engine();
    // Without a running gameplay, or when it has no engine, the platform's engine is the fallback,
    // so callers still get one between states.
    return Platform::get().engine;
}

void FingerState::screenFlash(std::uint32_t color, double duration) {
    if (auto* w = world()) w->screenFlash(color, duration);
}

void FingerState::screenFadeIn(double duration, std::optional<std::uint32_t> color) {
    if (auto* w = world()) w->screenFadeIn(duration, color);
}

void FingerState::screenFadeOut(double duration, std::optional<std::uint32_t> color) {
    if (auto* w = world()) w->screenFadeOut(duration, color);
}

void FingerState::screenColor(std::uint32_t color, double alpha) {
    if (auto* w = world()) w->screenColor(color, alpha);
}

void FingerState::shakeScreen(double force, double duration) {
    if (auto* w = world()) w->shakeScreen(force, duration);
}

void FingerState::freezeScreen(double duration) {
    if (auto* w = world()) w->freezeScreen(duration);
}

void FingerState::addScore(std::int32_t amount, double originX, double originY) {
    if (auto* w = world()) w->addScore(amount, originX, originY);
}

void FingerState::addScoreMessage(std::int32_t award, const std::string& awardMessage, double XScreen,
                                  double YScreen) {
    if (auto* w = world()) w->addScoreMessage(award, awardMessage, XScreen, YScreen);
}

void FingerState::addScoreImmediately(std::int32_t points) {
    if (auto* w = world()) w->addScoreImmediately(points);
}

double FingerState::scoreMultiplier() {
    auto* w = world();
    // Outside gameplay the multiplier is 0, not 1, so a score multiplied by it comes to nothing.
    return w ? w->scoreMultiplier() : 0;
}

void FingerState::startIn(Session& session) {
    session.start(settings, std::make_unique<Settings>());
}

void FingerState::setLevelMaker(LevelMaker maker) {
    settings.get().levelMaker = std::move(maker);
}

FingerState::Exits& FingerState::exits() {
    return settings.get().exits;
}

eng::Signal<FingerState&>& FingerState::initialized() {
    return settings.get().initialized;
}

// ---- construction -----------------------------------------------------------------------------------------

FingerState::FingerState(std::shared_ptr<LevelEntry> level, int startLives,
                         eng::ClassRef startHoldWeaponClass, eng::ClassRef startTapWeaponClass,
                         int startHoldWeaponLevel, int startTapWeaponLevel)
    : entry_(std::move(level)),
      startLives_(startLives),
      startHoldWeaponClass_(std::move(startHoldWeaponClass)),
      startTapWeaponClass_(std::move(startTapWeaponClass)),
      startHoldWeaponLevel_(startHoldWeaponLevel),
      startTapWeaponLevel_(startTapWeaponLevel) {}

FingerState::~FingerState() {
    // Its gameplay goes first: nothing reaches the state, its world or its pools from here on.
    if (auto* session = Session::current(); session && gameplayWorld_) session->endGameplay(*gameplayWorld_);
    // Null when the state was never initialised, and then there is nothing to detach.
    if (layers_) layers_->detach();
}

// Builds the parts in dependency order: session binding, display, camera, physics, pools, level,
// scenery, avatar, overlays, input. Later steps read what earlier ones made, so moving one needs a
// check of what it uses.
void FingerState::initialize() {
    App::initialize();
    // Set before the first add below; while it is false, addChecked refuses every object, the
    // physics space included.
    additionEnabled_ = true;
    slowDown_ = 1;
    camera().setLensSize(stageWidth(), stageHeight());
    // The gameplay of this state: it is FingerState.state until it goes.
    gameplayWorld_ = std::make_unique<FingerStateWorld>(*this);
    auto& session = Session::require();
    // The world and the state slot are bound before any part is built, so code that runs during
    // the building can find this state through the static functions.
    session.beginGameplay(*gameplayWorld_);
    session.bindGameplay(current, *this);
    shake_ = std::make_unique<ScreenShake>();
    playClock_ = 0;
    playClockRunning_ = false;
    // The game clock belongs to the shared renderer, so entries from an earlier state could still
    // be on it.
    CustomRenderer::instance().gameClock().purge();

    // The display: the world's layers by render group, then the HUD and the pause button above them.
    layers_ = std::make_unique<WorldLayers>();
    layers_->attach(*this, Platform::get().stage);

    headsUpDisplay_ = std::make_shared<HUD>();
    display().addChild(headsUpDisplay_);
    score_ = std::make_unique<ScoreBuffer>(*headsUpDisplay_, globalSignals_);
    std::function<void()> restart;
    if (entry_ && entry_->hasRestart()) restart = [this] { endGameOverRetry(); };
    pause_ = std::make_unique<PauseControl>(engine(), display(), stageWidth(),
                                            PauseControl::Actions{.pressed = [this] { onBackKeyPressed(); },
                                                                  .resume = [this] { unpause(); },
                                                                  .leave = [this] { leaveGame(); },
                                                                  .restart = restart});
    ends_ = std::make_unique<LevelEnds>(*this);

    // The pools' first objects and the scenery's first fill read the camera: it stands at the world's origin
    // from here on.
    cameraDirector_ = CameraDirector::takeCamera(camera(), stageWidth());
    cameraTarget_ = cameraDirector_->target();
    // From here cameraPosition() gives the real position instead of the origin with a log line.
    view_ = std::make_unique<CameraView>(camera(), cameraTarget_);

    // space() returns null until this exists, so physics comes before the level, the scenery and
    // the avatar.
    physics_ = std::make_shared<PhysicsSpace>();
    add(physics_);
    CollisionGroups::addGroups(EngineCategoryRegistry::instance());
    PoolVFX::registerPooledClasses();  // the effect pools draw the real effects, not bare stand-ins
    ForegroundProp::registerPooledClass();
    Factories::initStaticFactories(*this);

    // The level is made before the signals and the avatar: its constructor must not create enemies.
    level_ = Level::makeFor(entry_.get(), settings.get().levelMaker);

    // Both scenery layers start from the level's theme, so the level must already exist.
    bg_ = std::make_shared<Background>(level_->theme);
    bg_->build();  // the first fill
    add(bg_);
    fg_ = std::make_shared<Foreground>(level_->theme);
    fg_->build();
    add(fg_);
    // Whatever moves the camera before the first frame is read afresh then.
    view_->moved();
    layers_->addParticleLayers(*this);

    globalSignals_ = std::make_shared<GlobalSignals>();

    makeFinger();

    screenLight_ = std::make_shared<ScreenLight>(0xFFFFFF, stageWidth(), stageHeight());
    add(screenLight_);
    screenFade_ = std::make_shared<ScreenFade>(0x000000, stageWidth(), stageHeight());
    add(screenFade_);

    // With no touch router, avatar or engine there is no controller, and playerControllerStep then
    // skips input.
    if (auto* router = Platform::get().touch; router && finger_ && engine()) {
        eng::DisplayObject* target = Platform::get().stage;
        // Without a stage, touches are taken relative to this state's own display.
        if (!target) target = &display();
        playerController_ = std::make_shared<PlayerController>(*engine(), *router, *target, finger_);
    }

    // Assigned directly, as setMode serves changes made during play and would return early if the
    // mode were already this one.
    mode_ = Mode::Gameplay;
    // Laid out once before the signal, so listeners meet a state that is complete and already
    // placed.
    placeDisplay();
    initialized().dispatch(*this);
}

void FingerState::makeFinger() {
    std::shared_ptr<HoldWeapon> hold;
    std::shared_ptr<TapWeapon> tap;
    // A given class replaces the level's standard weapon. If what it creates is not a HoldWeapon,
    // the cast gives null and the avatar starts without one; the level's weapon is not tried as a
    // second choice. The tap weapon follows the same rule.
    if (startHoldWeaponClass_)
        hold = std::dynamic_pointer_cast<HoldWeapon>(startHoldWeaponClass_.create());
    else
        hold = level_->standardHoldWeapon();
    if (startTapWeaponClass_)
        tap = std::dynamic_pointer_cast<TapWeapon>(startTapWeaponClass_.create());
    else
        tap = level_->standardTapWeapon();
    finger_ = Thing::create<Finger>(startLives_, hold, tap);
    // A new weapon is a full tap weapon and a level-1 hold weapon: bring both to the start levels.
    if (hold)
        for (int i = 1; i < startHoldWeaponLevel_; ++i) hold->levelUp();
    // Each pass takes one charge: a start level two below MAX_CHARGES calls loseAmmo twice, and
    // one equal to it or above leaves the weapon full. The hold loop counts up from 1, so start
    // level 3 means two levelUp calls.
    if (tap)
        for (int i = startTapWeaponLevel_; i < TapWeapon::MAX_CHARGES; ++i) tap->loseAmmo();
    finger_->groundIsSafe = level_->isGroundSafe;
}

// ---- the frame --------------------------------------------------------------------------------------------

void FingerState::update(double timeDelta) {
    // A pause stops the whole frame, HUD and display placing included.
    if (paused()) return;
    headsUpDisplay_->update(timeDelta);
    score_->showCombo();
    // A screen freeze holds the world but not the HUD, which was updated above. It counts real
    // frame time: 0.25 s at 0.125 s a frame holds two frames and the third runs. Returning here
    // also stops the score countdown, the play clock and player input.
    if (freezeCount_ > 0) {
        freezeCount_ -= timeDelta;
        placeDisplay();
        return;
    }
    score_->countDown(timeDelta);
    // Level and camera get slowed time in every mode, while the score countdown and the shake run
    // at full speed.
    level_->update(*this, timeDelta * slowDown_);
    view_->moved();
    cameraDirector_->update(timeDelta * slowDown_);
    shake_->step(timeDelta, display());
    switch (mode_) {
        // Only the objects get slowed time. The play clock, the boss show and the input take the
        // unscaled step, so slow motion neither lengthens the show nor flatters the player's time.
        case Mode::Gameplay:
            App::update(timeDelta * slowDown_);
            CustomRenderer::instance().setSlowDown(slowDown_);
            playClockStep(timeDelta);
            bossShowStep(timeDelta);
            playerControllerStep(timeDelta);
            break;
        // The world keeps moving behind the win sequence, at full speed whatever slowDown_ holds.
        case Mode::Win:
            App::update(timeDelta);
            ends_->winStep(timeDelta);
            break;
        // App::update is not called in this mode; only the game-over sequence advances.
        case Mode::GameOver:
            ends_->gameOverStep(timeDelta);
            break;
    }
    placeDisplay();
}

// Ends the slow motion of startBossShow. A show of 2 s at 0.5 s a frame brings bossDelay_ to 0 on
// the fourth step, which restores full speed; later calls return at once and leave slowDown_
// alone.
void FingerState::bossShowStep(double timeDelta) {
    if (bossDelay_ <= 0) return;
    bossDelay_ -= timeDelta;
    if (bossDelay_ <= 0) slowDown_ = 1;
}

void FingerState::playerControllerStep(double timeDelta) {
    // Skips exactly one controller update, then clears itself. Time spent paused or frozen does
    // not use it up, because this step is not reached then.
    if (freezePlayerControllerForAFrame_) {
        freezePlayerControllerForAFrame_ = false;
    } else if (playerController_ && !playerControllerDisabled_) {
        playerController_->update(timeDelta);
    }
}

void FingerState::placeDisplay() {
    // The target is taken after the layers are made, so this one test also guarantees layers_.
    if (!cameraTarget_) return;
    // The two screen overlays stay on the screen; a plain array, as this runs every frame.
    const std::array<eng::GameObject*, 2> overlays = {screenLight_.get(), screenFade_.get()};
    layers_->place(CameraView::topLeft(camera()), camera().zoom(), objects(), pending(), overlays);
}

double FingerState::shakeForce() const {
    return shake_ ? shake_->force() : 0;
}

double FingerState::shakeTime() const {
    return shake_ ? shake_->time() : 0;
}

// The camera position is the view's top left corner and the offset shrinks with zoom: with the
// camera at (100, 50) and zoom 2, screen point (40, 20) becomes (120, 60). Zoom must not be 0.
Vector2D FingerState::screenToWorld(double sx, double sy) const {
    const auto& c = cameraPosition();
    const double zoom = camera().zoom();
    return {c.x + sx / zoom, c.y + sy / zoom};
}

std::shared_ptr<eng::Space> FingerState::space() const {
    return physics_ ? physics_->space() : nullptr;
}

// ---- objects ----------------------------------------------------------------------------------------------

std::shared_ptr<eng::GameObject> FingerState::addChecked(std::shared_ptr<eng::GameObject> object,
                                                         const char* kind) {
    // A refused object is still returned, so the result does not tell a caller whether it was
    // added; only the log line does.
    if (!additionEnabled_ || isLeft()) {
        std::string line = "WARNING: problem on adding object in not enabled state";
        // Only the named kinds log the class; a plain add passes null and gets the bare warning.
        if (kind && object) line += " " + object->className();
        eng::log::debug(line);
        return object;
    }
    // The base class is named on purpose: a plain add(object) would call this class's own add,
    // which leads back here without end.
    eng::State::add(object);
    return object;
}

std::shared_ptr<eng::GameObject> FingerState::add(std::shared_ptr<eng::GameObject> object) {
    return addChecked(std::move(object), nullptr);
}
std::shared_ptr<eng::GameObject> FingerState::addThing(std::shared_ptr<Thing> thing) {
    return addChecked(std::move(thing), "thing");
}
std::shared_ptr<eng::GameObject> FingerState::addWeapon(std::shared_ptr<Weapon> weapon) {
    return addChecked(std::move(weapon), "weapon");
}
std::shared_ptr<eng::GameObject> FingerState::addVFX(std::shared_ptr<eng::GameObject> pem) {
    return addChecked(std::move(pem), "vfx");
}
std::shared_ptr<eng::GameObject> FingerState::addShadow(std::shared_ptr<eng::GameObject> shadow) {
    return addChecked(std::move(shadow), "shadow");
}

// The button belongs to the pause control, so the pointer is good only as long as that object
// lives; the same holds for the popup.
PauseButton* FingerState::pauseButton() const {
    return pause_ ? &pause_->button() : nullptr;
}
PopupPauseGame* FingerState::pausePopup() const {
    return pause_ ? &pause_->popup() : nullptr;
}

// This and the particle calls below do nothing while there are no layers, so they may be used
// before initialize.
void FingerState::fileView(eng::GameObject& object) {
    if (layers_) layers_->file(object);
}

eng::Sprite* FingerState::particleLayer(unsigned index) const {
    return layers_ ? layers_->particleLayer(index) : nullptr;
}

void FingerState::addParticleSystem(const std::shared_ptr<eng::ParticleSystem>& ps, unsigned group) {
    if (layers_) layers_->addParticleSystem(ps, group);
}

void FingerState::removeParticleSystem(const std::shared_ptr<eng::ParticleSystem>& ps, unsigned group) {
    if (layers_) layers_->removeParticleSystem(ps, group);
}

bool FingerState::isInCamera(double objX, double objY, double distFromBorder, double parallaxX,
                             double parallaxY) const {
    return CameraView::contains(cameraPosition(), objX, objY, distFromBorder, parallaxX, parallaxY);
}

Piece* FingerState::searchNearestPiece(double fromX, double fromY, const eng::ClassRef& type) const {
    // The namespace is needed: inside the class the bare name means this member, which hides the
    // free function.
    return game::searchNearestPiece(*this, fromX, fromY, type);
}

// ---- boss show and scenery --------------------------------------------------------------------------------

void FingerState::startBossShow(const std::string& title, const std::string& subTitle, double duration) {
    // Slow motion and countdown are set together, as bossShowStep returns to full speed only when
    // the countdown runs out. Starting a second show replaces the time left instead of adding to
    // it.
    slowDown_ = BOSS_SHOW_SLOW_DOWN;
    bossDelay_ = duration;
    HUDVFX::make<HudVfxBossName>(title, subTitle, duration);
    SoundSystemProxy::playBGM("bgm_boss", "bgm_boss_attack");
    headsUpDisplay_->appearBossBar(duration);
}

void FingerState::changeTheme(const std::shared_ptr<Theme>& newTheme) {
    // Only the source of new scenery changes; nothing already built is cleared here.
    // changeThemeFlash is the version that clears it.
    bg_->generator = newTheme;
    fg_->generator = newTheme;
}

void FingerState::changeThemeFlash(const std::shared_ptr<Theme>& newTheme, std::uint32_t flashColor) {
    // The old background is flushed before the swap and reset after it, so that the reset works
    // with the new theme. The foreground is flushed but not reset.
    bg_->flush();
    changeTheme(newTheme);
    bg_->reset();
    fg_->flush();
    screenFlash(flashColor, THEME_FLASH_DURATION);
}

void FingerState::hitForeground(double value) {
    // Passes the damage on as a share of the whole: a value of TOTAL_CITY_HEALTH gives 1, half of
    // it 0.5.
    fg_->hit(value / TOTAL_CITY_HEALTH);
}

void FingerState::leaveSafeGroundEffect(Finger& finger) {
    level_->leaveSafeGroundEffect(finger);
}

bool FingerState::isInfinityRun() const {
    return level_ && level_->isInfinityRun();
}

void FingerState::setMode(Mode mode) {
    // Setting the present mode again changes nothing.
    if (mode == mode_) return;
    mode_ = mode;
    // Win and game over take the pause button away. Going back to Gameplay would not show it
    // again.
    if (mode != Mode::Gameplay) pause_->button().setVisible(false);
}

// ---- score and play clock ---------------------------------------------------------------------------------

void FingerState::scoreFromBuffer() {
    score_->payOut();
}

void FingerState::dontScoreFromBuffer() {
    score_->lose();
}

bool FingerState::isTooSlow() const {
    // False before initialize, when there is no score buffer yet.
    return score_ && score_->tooSlow();
}

void FingerState::startGameClock() {
    playClockRunning_ = true;
}
void FingerState::stopGameClock() {
    playClockRunning_ = false;
}

void FingerState::playClockStep(double timeDelta) {
    // A stopped clock leaves the shown time untouched and keeps the time gathered so far, so
    // startGameClock continues from there.
    if (!playClockRunning_) return;
    playClock_ += timeDelta;
    auto& hud = *headsUpDisplay_;
    if (entry_ && entry_->hasParTime()) {
        // With a par time the watch counts down: par 60 after 45 s shows 15, and the value turns
        // negative past par. At 60 the score is marked too slow, and the isTooSlow test keeps that
        // to a single call. Without a par time the watch counts up.
        hud.gameWatch().updateTime(entry_->parTime - playClock_, true);
        if (entry_->parTime <= playClock_ && !hud.score().isTooSlow()) hud.score().tooSlow();
    } else {
        hud.gameWatch().updateTime(playClock_, false);
    }
}

// ---- pause ------------------------------------------------------------------------------------------------

void FingerState::onBackKeyPressed() {
    // The avatar leaves the world whichever way the toggle goes, and before the pause takes
    // effect.
    if (finger_) finger_->leaveScreen();
    if (paused())
        unpause();
    else
        pause();
}

void FingerState::pause(bool playMusic) {
    // Requests outside regular gameplay are dropped, so losing focus during an ending does not
    // open the pause.
    if (!isRegularGameplay()) return;
    pause_->pause(playMusic);
}

void FingerState::unpause() {
    pause_->unpause();
    // The touch that resumed the game does not also enter the avatar.
    freezePlayerControllerForAFrame_ = true;
}

bool FingerState::paused() const {
    return pause_ && pause_->paused();
}

const std::shared_ptr<eng::SoundInstance>& FingerState::pauseMusic() const {
    // The function returns a reference, so the empty answer must outlive the call.
    static const std::shared_ptr<eng::SoundInstance> none;
    return pause_ ? pause_->music() : none;
}

void FingerState::onDeactivateApp() {
    // The pause control learns of the lost focus before it is asked to pause, and the pause is
    // asked for without music.
    pause_->setFocused(false);
    pause(false);
    App::onDeactivateApp();
}

void FingerState::onActivateApp() {
    pause_->setFocused(true);
    // Regaining focus does not resume play: it asks for the pause again, now with the default
    // music setting, and leaves unpause to the player.
    pause();
    App::onActivateApp();
}

void FingerState::leaveGame() {
    ends_->leaveGame();
}

// ---- ends -------------------------------------------------------------------------------------------------

double FingerState::modeDelay() const {
    // The two queries answer 0 and false before initialize. The calls that follow use ends_
    // unchecked, so they need an initialised state.
    return ends_ ? ends_->modeDelay() : 0;
}

bool FingerState::saved() const {
    return ends_ && ends_->saved();
}

void FingerState::handleFingerDeath() {
    ends_->handleFingerDeath();
}
void FingerState::beginGameOver() {
    ends_->beginGameOver();
}
void FingerState::beginWin() {
    ends_->beginWin();
}
void FingerState::saveHighscoresAndUnlockNextLevel() {
    ends_->save();
}
void FingerState::endWinRetry() {
    ends_->winRetry();
}
void FingerState::endWinContinue() {
    ends_->winContinue();
}
void FingerState::endWinLeave() {
    ends_->winLeave();
}
void FingerState::endGameOverRetry() {
    ends_->gameOverRetry();
}
void FingerState::endGameOverLeave() {
    ends_->gameOverLeave();
}

// ---- leaving ----------------------------------------------------------------------------------------------

void FingerState::leave() {
    // However the state is left, a pause music on its way never starts.
    if (pause_) pause_->stop();
    App::leave();
}

void FingerState::changeState(std::shared_ptr<App> next) {
    // The first change asked for wins; a state left or torn down (its contacts ending) asks for nothing.
    if (changeAsked_ || isLeft()) return;
    // Not cleared anywhere in this class's code here, so one state can ask for a single change at
    // most.
    changeAsked_ = true;
    // Closed before the teardown below, so anything it tries to add to this state is refused by
    // addChecked.
    additionEnabled_ = false;
    // Input goes first, so the controller does not act on the avatar while the rest is taken down.
    playerController_.reset();
    // What this state left on the HUD clock goes with it; the clock itself runs on into the next state.
    if (pause_) pause_->stop();
    // The powers are destroyed while still registered; clearing the registry first would leave
    // destroyAll nothing to find.
    Power::destroyAll();
    Power::clearRegistry();  // what this state left in play is no business of the next one
    SoundSystemProxy::stop();
    PowerSpiritAttackRocket::flushHighlight();
    // The renderer is shared and outlives this state. Without these three calls the next one could
    // inherit old clock entries, a pause, or the slow motion of a boss show.
    CustomRenderer::instance().gameClock().purge();
    CustomRenderer::instance().setCustomPaused(false);
    CustomRenderer::instance().setSlowDown(1);
    // A state never initialised has no display.
    if (layers_) {
        // The HUD is made together with the layers in initialize, so the test on layers_ covers
        // its use here too.
        display().removeChildren();
        display().removeFromParent();
        headsUpDisplay_->deleteStuff();
    }
    // Handed to the base class last, once the shared services are reset and the display is
    // detached.
    App::changeState(std::move(next));
}

}  // namespace game
