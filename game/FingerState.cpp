#include "game/FingerState.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Clock.hpp"
#include "engine/anim/DelayedCall.hpp"
#include "engine/audio/SoundInstance.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"
#include "engine/framework/Engine.hpp"
#include "engine/framework/GameObject.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "game/CameraDirector.hpp"
#include "game/CustomRenderer.hpp"
#include "game/Finger.hpp"
#include "game/GameplayWorld.hpp"
#include "game/Platform.hpp"
#include "game/RenderOrderGroup.hpp"
#include "game/ScreenFade.hpp"
#include "game/ScreenLight.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/background/Background.hpp"
#include "game/background/Foreground.hpp"
#include "game/database/DBLevelInfo.hpp"
#include "game/database/Database.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/factories/Factories.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/PauseButton.hpp"
#include "game/hud/Score.hpp"
#include "game/hud/WarningMaster.hpp"
#include "game/hud/WidgetGameWatch.hpp"
#include "game/hud/vfx/HudVfxBossName.hpp"
#include "game/hud/vfx/HudVfxLoseScore.hpp"
#include "game/hud/vfx/HudVfxWinScore.hpp"
#include "game/input/ExtendedScreenTouch.hpp"
#include "game/input/PlayerController.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/menu/PopupPauseGame.hpp"
#include "game/online/IOnlineGameService.hpp"
#include "game/online/OnlineServices.hpp"
#include "game/physics/CollisionGroups.hpp"
#include "game/physics/EngineCategoryRegistry.hpp"
#include "game/physics/PhysicsSpace.hpp"
#include "game/powers/Power.hpp"
#include "game/utils/ClassOperations.hpp"
#include "game/utils/FingerTextField.hpp"
#include "game/vfxs/PoolVFX.hpp"
#include "game/vfxs/VFXFingerHurt.hpp"
#include "game/vfxs/VFXFingerTrail.hpp"
#include "game/vfxs/VFXMessage.hpp"
#include "game/weapons/HoldWeapon.hpp"
#include "game/weapons/TapWeapon.hpp"
#include "game/weapons/Weapon.hpp"

namespace game {

namespace {

std::shared_ptr<FingerState>& currentState() {
    static std::shared_ptr<FingerState> state;
    return state;
}

struct CameraCache {
    Vector2D position;
    bool dirty = true;
};

CameraCache& cameraCache() {
    static CameraCache cache;
    return cache;
}

FingerState::LevelMaker& levelMaker() {
    static FingerState::LevelMaker maker;
    return maker;
}

std::function<long()>& frameCounter() {
    static std::function<long()> counter;
    return counter;
}

/// A particle layer: a framework object whose view is an empty container at its render group.
class ParticleLayer final : public eng::GameObject {
  public:
    ParticleLayer(std::string name, unsigned group) : eng::GameObject(std::move(name)) {
        setClassName("ParticleLayer");
        container_ = std::make_shared<eng::Sprite>();
        container_->setName(this->name());
        container_->setTouchable(false);
        setView(container_);
        setGroup(static_cast<int>(group));
    }
    eng::Sprite& container() const { return *container_; }

  private:
    std::shared_ptr<eng::Sprite> container_;
};

}  // namespace

/// What the game objects ask of the state, forwarded to it.
class FingerState::World final : public GameplayWorld {
  public:
    explicit World(FingerState& state) : s_(state) {}

    bool addThing(std::shared_ptr<Thing> thing) override {
        if (!s_.additionEnabled_ || s_.isLeft()) {
            s_.addThing(std::move(thing));
            return false;
        }
        s_.addThing(std::move(thing));
        return true;
    }
    bool addWeapon(std::shared_ptr<Weapon> weapon) override {
        const bool open = s_.additionEnabled_ && !s_.isLeft();
        s_.addWeapon(std::move(weapon));
        return open;
    }
    eng::State& objectState() override { return s_; }
    std::shared_ptr<eng::Space> space() override { return s_.space(); }
    Finger* finger() override { return s_.finger_.get(); }
    void fileView(eng::GameObject& obj) override { s_.fileView(obj); }
    Vector2D cameraPosition() override { return FingerState::getCameraPosition(); }
    bool isInCamera(double x, double y, double margin) override { return s_.isInCamera(x, y, margin); }
    Vector2D screenToWorld(double sx, double sy) override { return s_.screenToWorld(sx, sy); }
    void addScore(std::int32_t points, double x, double y) override { FingerState::addScore(points, x, y); }
    void dontScoreFromBuffer() override { s_.dontScoreFromBuffer(); }
    void screenFlash(std::uint32_t color, double duration) override {
        FingerState::screenFlash(color, duration);
    }
    void freezeScreen(double seconds) override { FingerState::freezeScreen(seconds); }
    GlobalSignals* globalSignals() override { return s_.globalSignals.get(); }
    void leaveSafeGroundEffect(Finger& finger) override { s_.leaveSafeGroundEffect(finger); }
    void handleFingerDeath() override { s_.handleFingerDeath(); }
    bool isRegularGameplay() override { return s_.isRegularGameplay(); }
    void addToHudWarning(Thing& thing) override {
        if (s_.headsUpDisplay) s_.headsUpDisplay->warningMaster().addThing(thing);
    }
    void displayFingerHealth(int health) override {
        if (s_.headsUpDisplay) s_.headsUpDisplay->setDisplayFingerHealth(health);
    }
    void updateWeaponMeter(int which, std::uint32_t color, int weaponLevel, int level,
                           double value) override {
        if (s_.headsUpDisplay) s_.headsUpDisplay->updateWeaponMeter(which, color, weaponLevel, level, value);
    }
    void disableMeter(int which) override {
        if (s_.headsUpDisplay) s_.headsUpDisplay->disableMeter(which);
    }
    void powerUpAcquired(int which, double x, double y, std::uint32_t color) override {
        if (s_.headsUpDisplay) s_.headsUpDisplay->powerUpAcquired(which, x, y, color);
    }
    void dramaHurt() override {
        if (s_.headsUpDisplay) s_.headsUpDisplay->dramaHurt();
    }
    void dramaLose() override {
        if (s_.headsUpDisplay) s_.headsUpDisplay->dramaLose();
    }
    void showMessage(double x, double y, const std::string& text, std::uint32_t color,
                     double duration) override {
        VFX::make<VFXMessage>(x, y, text, color, duration);
    }
    void showFingerHurt(double x, double y) override { VFX::make<VFXFingerHurt>(x, y)->play(); }
    std::shared_ptr<FingerTrail> makeFingerTrail(bool water) override { return VFXFingerTrail::make(water); }

  private:
    FingerState& s_;
};

// ---- class-level access -----------------------------------------------------------------------------------

FingerState* FingerState::state() {
    return currentState().get();
}
const std::shared_ptr<FingerState>& FingerState::stateShared() {
    return currentState();
}

const Vector2D& FingerState::getCameraPosition() {
    auto& cache = cameraCache();
    if (!cache.dirty) return cache.position;
    auto* s = state();
    if (!s || !s->cameraTarget_ || s->isLeft()) {
        eng::log::debug("Oops. Camera accessed while changing the state!");
        return cache.position;
    }
    const auto& cam = s->camera();
    const double zoom = cam.zoom();
    cache.position.x = s->cameraTarget_->x - cam.center().x * cam.lensWidth() / zoom;
    cache.position.y = s->cameraTarget_->y - cam.center().y * cam.lensHeight() / zoom;
    cache.dirty = false;
    return cache.position;
}

Finger* FingerState::getFinger() {
    auto* s = state();
    return s ? s->finger_.get() : nullptr;
}

GlobalSignals* FingerState::signals() {
    auto* s = state();
    return s ? s->globalSignals.get() : nullptr;
}

eng::Engine* FingerState::gameEngine() {
    auto* s = state();
    if (s && s->engine()) return s->engine();
    return Platform::get().engine;
}

void FingerState::screenFlash(std::uint32_t color, double duration) {
    auto* s = state();
    if (!s || !s->screenLight_) return;
    s->flashes_.push_back({currentFrame(), color, duration});
    s->screenLight_->flash(color, duration);
}

void FingerState::screenFadeIn(double duration, std::optional<std::uint32_t> color) {
    auto* s = state();
    if (!s || !s->screenFade_) return;
    if (color) s->screenFade_->setColor(*color, 0);
    s->screenFade_->fadeIn(duration);
}

void FingerState::screenFadeOut(double duration, std::optional<std::uint32_t> color) {
    auto* s = state();
    if (!s || !s->screenFade_) return;
    if (color) s->screenFade_->setColor(*color, 1);
    s->screenFade_->fadeOut(duration);
}

void FingerState::screenColor(std::uint32_t color, double alpha) {
    auto* s = state();
    if (s && s->screenFade_) s->screenFade_->setColor(color, alpha);
}

void FingerState::shakeScreen(double force, double duration) {
    auto* s = state();
    if (!s) return;
    s->shakeForce_ += force;
    s->shakeTime_ = std::max({s->shakeTime_, duration, 0.0});
}

void FingerState::freezeScreen(double duration) {
    if (auto* s = state()) s->freezeCount_ = duration;
}

void FingerState::addScore(std::int32_t amount, double originX, double originY) {
    auto* s = state();
    if (!s) return;
    s->addToBuffer(amount);
    if (s->headsUpDisplay) s->headsUpDisplay->setDisplayScoreBuffer(s->scoreBuffer_, s->scoreMultiplier_);
    if (Factories::vfxScoreFactory && s->objectAdditionEnabled()) {
        PoolObjectParams record;
        record.x = originX;
        record.y = originY;
        record.amount = amount;
        Factories::vfxScoreFactory->get(record);
    }
}

void FingerState::addScoreMessage(std::int32_t award, const std::string& awardMessage, double XScreen,
                                  double YScreen) {
    auto* s = state();
    if (!s) return;
    s->addToBuffer(award);
    if (s->headsUpDisplay) s->headsUpDisplay->setDisplayScoreBuffer(s->scoreBuffer_, s->scoreMultiplier_);
    // Two messages: the text at the screen point, then "+award" at its x, 0.8 of its field's height below it.
    if (s->gameplayWorld_) {
        const auto& cam = getCameraPosition();
        const double x = cam.x + (XScreen == -1 ? s->stageWidth * 0.5 : XScreen);
        const double y = cam.y + (YScreen == -1 ? 50 : YScreen);
        const auto first = VFX::make<VFXMessage>(x, y, awardMessage, SCORE_MESSAGE_COLOR, 1);
        const bool shown = first && first->text();
        VFX::make<VFXMessage>(shown ? first->x() : x,
                              shown ? first->y() + 0.8 * first->text()->boxHeight() : y,
                              "+" + std::to_string(award), SCORE_MESSAGE_COLOR, 1);
    }
}

void FingerState::addScoreImmediately(std::int32_t points) {
    auto* s = state();
    if (!s) return;
    s->scoreLevel_ += points;
    if (s->globalSignals) s->globalSignals->addPointsSignal.dispatch(static_cast<double>(points));
    if (s->headsUpDisplay)
        s->headsUpDisplay->setDisplayScore(static_cast<std::int64_t>(std::floor(s->scoreLevel_)));
}

void FingerState::resetStatics() {
    currentState().reset();
    cameraCache() = {};
    levelMaker() = {};
    frameCounter() = {};
    exits() = {};
}

void FingerState::setLevelMaker(LevelMaker maker) {
    levelMaker() = std::move(maker);
}

long FingerState::currentFrame() {
    auto& counter = frameCounter();
    return counter ? counter() : 0;
}

void FingerState::setFrameCounter(std::function<long()> counter) {
    frameCounter() = std::move(counter);
}

FingerState::Exits& FingerState::exits() {
    static Exits table;
    return table;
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
    objectAdded.remove(addedListener_);
    objectRemoved.remove(removedListener_);
    if (display_) display_->removeFromParent();
}

void FingerState::initialize() {
    App::initialize();
    additionEnabled_ = true;
    cameraCache().position = {0, 0};
    slowDown = 1;
    if (auto* eng = engine()) {
        if (auto self = std::dynamic_pointer_cast<FingerState>(eng->currentState())) currentState() = self;
    }
    stageWidth = eng::Camera::kDefaultLensWidth;
    stageHeight = eng::Camera::kDefaultLensHeight;
    shakeForce_ = 0;
    shakeTime_ = 0;
    playClock_ = 0;
    playClockRunning_ = false;
    modeDelay_ = 0;
    CustomRenderer::instance().gameClock().purge();

    // The display: the world's layers by render group, then the HUD and the pause button above them.
    display_ = std::make_shared<eng::Sprite>();
    display_->setName("FingerState");
    worldLayer_ = std::make_shared<eng::Sprite>();
    worldLayer_->setName("world");
    display_->addChild(worldLayer_);
    for (unsigned g = 0; g < NUM_LAYERS; ++g) {
        layers_[g] = std::make_shared<eng::Sprite>();
        layers_[g]->setName("group" + std::to_string(g));
        worldLayer_->addChild(layers_[g]);
    }
    gameplayWorld_ = std::make_unique<World>(*this);
    GameplayWorld::setCurrent(gameplayWorld_.get());
    addedListener_ = objectAdded.add([this](eng::GameObject& o) { onObjectAdded(o); });
    removedListener_ = objectRemoved.add([this](eng::GameObject& o) { onObjectRemoved(o); });
    if (auto* stage = Platform::get().stage) stage->addChild(display_);

    headsUpDisplay = std::make_shared<HUD>();
    display_->addChild(headsUpDisplay);
    pauseButton_ = std::make_shared<PauseButton>([this] { onBackKeyPressed(); });
    display_->addChild(pauseButton_);
    pauseButton_->setPosition(stageWidth - pauseButton_->boxWidth() - 2, 2);

    std::function<void()> restart;
    if (entry_ && entry_->hasRestart()) restart = [this] { endGameOverRetry(); };
    pausePopup_ = std::make_shared<PopupPauseGame>([this] { unpause(); }, [this] { leaveGame(); }, restart);

    physics_ = std::make_shared<PhysicsSpace>();
    add(physics_);
    CollisionGroups::addGroups(EngineCategoryRegistry::instance());
    PoolVFX::registerPooledClasses();  // the effect pools draw the real effects, not bare stand-ins
    Factories::initStaticFactories(*this);

    // The level is made before the signals and the avatar: its constructor must not create enemies.
    if (levelMaker() && entry_)
        level = levelMaker()(*entry_);
    else if (entry_)
        level = Level::make(entry_->levelClass);
    // A class not built yet plays the empty field: the base level held by its lock.
    if (!level) level = Level::make("Empty");
    if (!level) level = Level::make("Level");

    bg = std::make_shared<Background>(level ? level->theme : nullptr);
    add(bg);
    fg = std::make_shared<Foreground>(level ? level->theme : nullptr);
    add(fg);

    const std::array<unsigned, 4> groups = {
        RenderOrderGroup::PARTICLES_BACK, RenderOrderGroup::PARTICLES_GROUND, RenderOrderGroup::PARTICLES_AIR,
        RenderOrderGroup::PARTICLES_FRONT};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        particleLayers_[i] = std::make_shared<ParticleLayer>(
            std::string(RenderOrderGroup::PARTICLE_LAYER_NAMES[i]), groups[i]);
        add(particleLayers_[i]);
    }

    globalSignals = std::make_shared<GlobalSignals>();
    globalSignals->fingerEnterScreenSignal.add([this] { ++signalCounts_.fingerEnterScreen; });
    globalSignals->everyoneShouldDieSignal.add([this] { ++signalCounts_.everyoneShouldDie; });
    globalSignals->addPointsSignal.add([this](double v) { signalCounts_.addPoints.push_back(v); });

    makeFinger();

    screenLight_ = std::make_shared<ScreenLight>(0xFFFFFF, stageWidth, stageHeight);
    add(screenLight_);
    screenFade_ = std::make_shared<ScreenFade>(0x000000, stageWidth, stageHeight);
    add(screenFade_);

    if (auto* router = Platform::get().touch; router && finger_ && engine()) {
        eng::DisplayObject* target = Platform::get().stage;
        if (!target) target = display_.get();
        playerController_ = std::make_shared<PlayerController>(*engine(), *router, *target, finger_);
    }

    cameraTarget_ = std::make_shared<eng::Point>(eng::Point{stageWidth * 0.5, 0});
    cameraDirector = std::make_unique<CameraDirector>(cameraTarget_, camera());
    camera().setTarget(cameraTarget_);
    camera().setCenter(0.5, 0);
    camera().setEasing(1, 1);
    camera().setZoom(1);
    camera().snap();
    cameraCache().dirty = true;
    cameraCache().position = {0, 0};
    mode_ = MODE_GAMEPLAY;
    placeDisplay();
}

// ---- the frame --------------------------------------------------------------------------------------------

void FingerState::update(double timeDelta) {
    if (paused_) return;
    if (headsUpDisplay) headsUpDisplay->update(timeDelta);
    scoreBufferHud();
    if (freezeCount_ > 0) {
        freezeCount_ -= timeDelta;
        placeDisplay();
        return;
    }
    scoreCountdownStep(timeDelta);
    if (level) level->update(*this, timeDelta * slowDown);
    cameraCache().dirty = true;
    if (cameraDirector) cameraDirector->update(timeDelta * slowDown);
    shakeStep(timeDelta);
    switch (mode_) {
        case MODE_GAMEPLAY:
            App::update(timeDelta * slowDown);
            CustomRenderer::instance().setSlowDown(slowDown);
            playClockStep(timeDelta);
            if (bossDelay_ > 0) {
                bossDelay_ -= timeDelta;
                if (bossDelay_ <= 0) slowDown = 1;
            }
            if (freezePlayerControllerForAFrame_) {
                freezePlayerControllerForAFrame_ = false;
            } else if (playerController_ && !playerControllerDisabled) {
                playerController_->update(timeDelta);
            }
            break;
        case MODE_WIN:
            App::update(timeDelta);
            winStep(timeDelta);
            break;
        case MODE_GAMEOVER:
            gameOverStep(timeDelta);
            break;
        default:
            break;
    }
    placeDisplay();
}

void FingerState::placeDisplay() {
    if (!worldLayer_ || !cameraTarget_) return;
    const auto& cam = camera();
    const double zoom = cam.zoom();
    const double camX = cameraTarget_->x - cam.center().x * cam.lensWidth() / zoom;
    const double camY = cameraTarget_->y - cam.center().y * cam.lensHeight() / zoom;
    worldLayer_->setScale(zoom);
    worldLayer_->setPosition(-camX * zoom, -camY * zoom);
    placeViews(objects(), camX, camY);
    placeViews(pending(), camX, camY);
}

void FingerState::placeViews(const std::vector<std::shared_ptr<eng::GameObject>>& objects, double camX,
                             double camY) {
    constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
    for (const auto& o : objects) {
        const auto& view = o->view();
        if (!view || o.get() == screenLight_.get() || o.get() == screenFade_.get()) continue;
        view->setPosition(o->x(), o->y());
        view->setRotation(o->rotation() * kDegToRad);
    }
    // The overlays stay on the screen wherever the camera is.
    for (eng::GameObject* overlay : {static_cast<eng::GameObject*>(screenLight_.get()),
                                     static_cast<eng::GameObject*>(screenFade_.get())}) {
        if (!overlay) continue;
        overlay->setPosition(camX, camY);
        overlay->view()->setPosition(camX, camY);
    }
}

Vector2D FingerState::screenToWorld(double sx, double sy) const {
    const auto& c = getCameraPosition();
    const double zoom = camera().zoom();
    return {c.x + sx / zoom, c.y + sy / zoom};
}

std::shared_ptr<eng::Space> FingerState::space() const {
    return physics_ ? physics_->space() : nullptr;
}

void FingerState::makeFinger() {
    std::shared_ptr<HoldWeapon> hold;
    std::shared_ptr<TapWeapon> tap;
    if (startHoldWeaponClass_)
        hold = std::dynamic_pointer_cast<HoldWeapon>(startHoldWeaponClass_.create());
    else if (level)
        hold = level->standardHoldWeapon();
    if (startTapWeaponClass_)
        tap = std::dynamic_pointer_cast<TapWeapon>(startTapWeaponClass_.create());
    else if (level)
        tap = level->standardTapWeapon();
    finger_ = Thing::create<Finger>(startLives_, hold, tap);
    // A new weapon is a full tap weapon and a level-1 hold weapon: bring both to the start levels.
    if (hold)
        for (int i = 1; i < startHoldWeaponLevel_; ++i) hold->levelUp();
    if (tap)
        for (int i = startTapWeaponLevel_; i < TapWeapon::MAX_CHARGES; ++i) tap->loseAmmo();
    finger_->groundIsSafe = level ? level->isGroundSafe : true;
}

void FingerState::shakeStep(double timeDelta) {
    if (shakeTime_ > 0) {
        const double a = eng::random01() * 2 - 1;
        const double b = eng::random01() * 2 - 1;
        if (display_) display_->setPosition(a * shakeForce_, b * shakeForce_);
        shakeForce_ -= timeDelta / shakeTime_ * shakeForce_;
        shakeTime_ -= timeDelta;
    } else {
        if (display_) display_->setPosition(0, 0);
        shakeForce_ = 0;
        shakeTime_ = 0;
    }
}

// ---- objects ----------------------------------------------------------------------------------------------

std::shared_ptr<eng::GameObject> FingerState::addChecked(std::shared_ptr<eng::GameObject> object,
                                                         const char* kind) {
    if (!additionEnabled_ || isLeft()) {
        std::string line = "WARNING: problem on adding object in not enabled state";
        if (kind && object) line += " " + object->className();
        eng::log::debug(line);
        return object;
    }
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

eng::Sprite& FingerState::layer(int group) const {
    return *layers_[static_cast<std::size_t>(std::clamp(group, 0, static_cast<int>(NUM_LAYERS) - 1))];
}

void FingerState::fileView(eng::GameObject& object) {
    const auto& view = object.view();
    if (!view || !layers_[0]) return;
    auto& target = layer(object.group());
    if (view->parent() == &target) return;
    target.addChild(view);
}

void FingerState::onObjectAdded(eng::GameObject& object) {
    if (!object.pool()) ++made_[object.className()];
    fileView(object);
}

void FingerState::onObjectRemoved(eng::GameObject& object) {
    if (const auto& view = object.view()) view->removeFromParent();
}

eng::Sprite* FingerState::particleLayer(unsigned index) const {
    if (index >= particleLayers_.size() || !particleLayers_[index]) return nullptr;
    return &static_cast<ParticleLayer&>(*particleLayers_[index]).container();
}

void FingerState::addParticleSystem(const std::shared_ptr<eng::ParticleSystem>& ps, unsigned group) {
    const auto index = RenderOrderGroup::particleLayerIndexFor(group);
    if (!index || !ps) return;
    if (auto* layer = particleLayer(*index)) layer->addChild(ps);
}

void FingerState::removeParticleSystem(const std::shared_ptr<eng::ParticleSystem>& ps, unsigned group) {
    const auto index = RenderOrderGroup::particleLayerIndexFor(group);
    if (!index || !ps) return;
    auto* layer = particleLayer(*index);
    if (layer && ps->parent() == layer) layer->removeChild(*ps);
}

bool FingerState::isInCamera(double objX, double objY, double distFromBorder, double parallaxX,
                             double parallaxY) const {
    const auto& c = getCameraPosition();
    return !(
        objX < c.x * parallaxX - distFromBorder || objX > c.x * parallaxX + stageWidth + distFromBorder ||
        objY < c.y * parallaxY - distFromBorder || objY > c.y * parallaxY + stageHeight + distFromBorder);
}

Piece* FingerState::searchNearestPiece(double fromX, double fromY, const eng::ClassRef& type) const {
    return game::searchNearestPiece(*this, fromX, fromY, type);
}

// ---- boss show and scenery --------------------------------------------------------------------------------

void FingerState::startBossShow(const std::string& title, const std::string& subTitle, double duration) {
    slowDown = 0.1;
    bossDelay_ = duration;
    if (headsUpDisplay) HUDVFX::make<HudVfxBossName>(title, subTitle, duration);
    SoundSystemProxy::playBGM("bgm_boss", "bgm_boss_attack");
    if (headsUpDisplay) headsUpDisplay->appearBossBar(duration);
}

void FingerState::changeTheme(const std::shared_ptr<Theme>& newTheme) {
    if (bg) bg->generator = newTheme;
    if (fg) fg->generator = newTheme;
}

void FingerState::changeThemeFlash(const std::shared_ptr<Theme>& newTheme, std::uint32_t flashColor) {
    if (bg) bg->flush();
    changeTheme(newTheme);
    if (bg) bg->reset();
    if (fg) fg->flush();
    screenFlash(flashColor, 0.75);
}

void FingerState::hitForeground(double value) {
    if (fg) fg->hit(value / TOTAL_CITY_HEALTH);
}

void FingerState::leaveSafeGroundEffect(Finger& finger) {
    if (level) level->leaveSafeGroundEffect(finger);
}

bool FingerState::isInfinityRun() const {
    return level && level->isInfinityRun();
}

void FingerState::setMode(int mode) {
    if (mode == mode_) return;
    mode_ = mode;
    if (mode != MODE_GAMEPLAY && pauseButton_) pauseButton_->setVisible(false);
}

// ---- score ------------------------------------------------------------------------------------------------

void FingerState::addToBuffer(double amount) {
    scoreMultiplier_ = scoreMultiplier_ == 0 ? 1 : scoreMultiplier_ + SCORE_MULTIPLIER_STEP;
    scoreCountdown_ = SCORE_BUFFER_TIME;
    scoreBuffer_ += amount;
}

void FingerState::scoreBufferHud() {
    if (!headsUpDisplay) return;
    if (scoreCountdown_ < SCORE_BUFFER_TIME * 0.5) headsUpDisplay->setDisplayScoreBufferDisappearing(true);
    if (scoreCountdown_ > 0) headsUpDisplay->setDisplayScoreBufferVisible(true);
}

void FingerState::scoreCountdownStep(double timeDelta) {
    if (scoreCountdown_ <= 0) return;
    scoreCountdown_ -= timeDelta;
    if (scoreCountdown_ <= 0) {
        scoreCountdown_ = 0;
        scoreFromBuffer();
    }
}

void FingerState::scoreFromBuffer() {
    const double product = scoreBuffer_ * scoreMultiplier_;
    const double floored = std::floor(product);
    scoreLevel_ += floored;
    if (globalSignals) globalSignals->addPointsSignal.dispatch(product);
    if (scoreBuffer_ != 0 && headsUpDisplay) {
        if (isTooSlow())
            HUDVFX::make<HudVfxLoseScore>(std::to_string(static_cast<std::int64_t>(floored)), false);
        else
            HUDVFX::make<HudVfxWinScore>(std::to_string(static_cast<std::int64_t>(floored)));
    }
    if (headsUpDisplay) {
        headsUpDisplay->fadeComboScore();
        headsUpDisplay->setDisplayScore(static_cast<std::int64_t>(std::floor(scoreLevel_)));
    }
    scoreBuffer_ = 0;
    scoreMultiplier_ = 0;
}

void FingerState::dontScoreFromBuffer() {
    if (scoreBuffer_ != 0 && headsUpDisplay)
        HUDVFX::make<HudVfxLoseScore>(
            std::to_string(static_cast<std::int64_t>(std::floor(scoreBuffer_ * scoreMultiplier_))), true);
    if (headsUpDisplay) headsUpDisplay->fadeComboScore();
    scoreBuffer_ = 0;
    scoreMultiplier_ = 0;
}

double FingerState::scoreMultiplier() {
    auto* s = state();
    return s ? s->scoreMultiplier_ : 0;
}

bool FingerState::isTooSlow() const {
    return headsUpDisplay && headsUpDisplay->isTooSlow();
}

// ---- play clock -------------------------------------------------------------------------------------------

void FingerState::startGameClock() {
    playClockRunning_ = true;
}
void FingerState::stopGameClock() {
    playClockRunning_ = false;
}

void FingerState::playClockStep(double timeDelta) {
    if (!playClockRunning_) return;
    playClock_ += timeDelta;
    if (!headsUpDisplay) return;
    if (entry_ && entry_->hasParTime()) {
        headsUpDisplay->gameWatch().updateTime(entry_->parTime - playClock_, true);
        if (entry_->parTime <= playClock_ && !headsUpDisplay->score().isTooSlow())
            headsUpDisplay->score().tooSlow();
    } else {
        headsUpDisplay->gameWatch().updateTime(playClock_, false);
    }
}

// ---- pause ------------------------------------------------------------------------------------------------

void FingerState::onBackKeyPressed() {
    if (finger_) finger_->leaveScreen();
    if (paused_)
        unpause();
    else
        pause();
}

void FingerState::pause(bool playMusic) {
    if (mode_ != MODE_GAMEPLAY) return;
    if (pauseButton_) pauseButton_->setPaused(true);
    if (auto* eng = engine()) eng->setPlaying(false);
    if (playMusic) {
        SoundSystemProxy::playSound("sfx_elevator_bell", 0.4);
        if (auto* clock = HUD::clock()) {
            auto call = clock->delayedCall(0.5, [guard = std::weak_ptr<char>(guard_), this] {
                if (guard.expired()) return;
                startPauseMusic();
            });
            call->bindTo(std::weak_ptr<const void>(guard_));
        }
    } else if (pauseMusic_) {
        pauseMusic_->pause();
    }
    paused_ = true;
    if (display_ && pausePopup_) display_->addChild(pausePopup_);
    CustomRenderer::instance().setCustomPaused(true);
}

void FingerState::startPauseMusic() {
    // A state that was left has dropped its controller and takes nothing more.
    if (!paused_ || !additionEnabled_ || isLeft()) return;
    // Out of focus the music waits for the return, which pauses (and schedules it) again.
    if (!focused_) return;
    if (!pauseMusic_)
        pauseMusic_ = SoundSystemProxy::playSound("bgm_pause");
    else if (pauseMusic_->isPaused() || !pauseMusic_->isPlaying())
        pauseMusic_->resume();
}

void FingerState::unpause() {
    if (pauseButton_) pauseButton_->setPaused(false);
    SoundSystemProxy::playSound("sfx_pause_trigger");
    if (auto* eng = engine()) eng->setPlaying(true);
    if (pauseMusic_) {
        pauseMusic_->stop();
        pauseMusic_.reset();
    }
    paused_ = false;
    if (pausePopup_) pausePopup_->removeFromParent();
    freezePlayerControllerForAFrame_ = true;
    CustomRenderer::instance().setCustomPaused(false);
}

void FingerState::onDeactivateApp() {
    focused_ = false;
    pause(false);
    App::onDeactivateApp();
}

void FingerState::onActivateApp() {
    focused_ = true;
    pause();
    App::onActivateApp();
}

void FingerState::leaveGame() {
    if (auto* eng = engine()) eng->setPlaying(true);
    if (exits().mainMenu) goTo(exits().mainMenu());
}

// ---- ends -------------------------------------------------------------------------------------------------

void FingerState::handleFingerDeath() {
    if (isInfinityRun()) {
        if (globalSignals) globalSignals->everyoneShouldDieSignal.dispatch();
        if (level) {
            level->forceEndOfChallenge();
            Level::freezeTimeline();
        }
        beginWin();
    } else {
        beginGameOver();
    }
}

void FingerState::beginGameOver() {
    if (mode_ != MODE_GAMEPLAY) return;
    eng::log::debug("lose!");
    setMode(MODE_GAMEOVER);
    modeDelay_ = GAMEOVER_DELAY;
    if (finger_) finger_->leaveScreen();
    if (level) level->interruptChallenge();
}

void FingerState::beginWin() {
    if (mode_ != MODE_GAMEPLAY) return;
    eng::log::debug("win!");
    if (finger_) finger_->leaveScreen();
    setMode(MODE_WIN);
    modeDelay_ = WIN_DELAY;
}

void FingerState::winStep(double timeDelta) {
    if (!headsUpDisplay) return;
    if (!headsUpDisplay->isShowingAnEndScreen()) {
        modeDelay_ -= timeDelta;
        if (modeDelay_ <= 0) {
            modeDelay_ = 1;
            // A combo still in the buffer counts for the results and the save.
            if (scoreBuffer_ != 0) {
                scoreCountdown_ = 0;
                scoreFromBuffer();
            }
            const std::int32_t before = entry_ ? entry_->highscore() : 0;
            if (entry_)
                headsUpDisplay->resultsScreen(
                    *entry_, scoreLevel_, finger_ ? finger_->life() : 0,
                    static_cast<std::int64_t>(std::floor(playClock_)), [this] { endWinRetry(); },
                    [this] { endWinContinue(); }, [this] { endWinLeave(); }, before);
            saveHighscoresAndUnlockNextLevel();
        }
    }
    if (headsUpDisplay->isShowingAnEndScreen()) {
        auto* eng = engine();
        if (eng && eng->input().isTriggered("touchInit")) {
            if (!headsUpDisplay->isResultsReady())
                headsUpDisplay->getResultsReady();
            else if (!headsUpDisplay->isResultsScoreReady())
                headsUpDisplay->getResultsScoreReady();
        }
    }
}

void FingerState::gameOverStep(double timeDelta) {
    if (!headsUpDisplay || headsUpDisplay->isShowingAnEndScreen()) return;
    modeDelay_ -= timeDelta;
    if (modeDelay_ <= 0 && !headsUpDisplay->isGameOverReady()) {
        modeDelay_ = 1;
        std::function<void()> retry;
        if (entry_ && entry_->hasRestart()) retry = [this] { endGameOverRetry(); };
        headsUpDisplay->gameOverScreen(retry, [this] { endGameOverLeave(); });
    }
}

void FingerState::saveHighscoresAndUnlockNextLevel() {
    if (saved_) return;
    saved_ = true;
    if (!entry_) return;
    const bool tooSlow = isTooSlow();
    auto* service = OnlineServices::gameService();
    if (Database::isLeaderboardsEnabled() && service) {
        service->reportAchievementFinishLevel(entry_->levelID);
        if (!tooSlow) service->submitScore(DBLevelInfo::toHighscore(scoreLevel_), entry_->levelID);
    }
    const auto stored = DBLevelInfo::toHighscore(scoreLevel_);
    if (scoreLevel_ > entry_->highscore() && !tooSlow) entry_->setHighscore(stored);
    if (entry_->nextLevel) entry_->nextLevel->setUnlocked(true);
}

std::shared_ptr<FingerState> FingerState::sameEntryWithDefaults() const {
    return std::make_shared<FingerState>(entry_);
}

void FingerState::goTo(std::shared_ptr<App> next) {
    if (next) changeState(std::move(next));
}

void FingerState::endWinRetry() {
    saveHighscoresAndUnlockNextLevel();
    goTo(sameEntryWithDefaults());
}

void FingerState::endWinContinue() {
    saveHighscoresAndUnlockNextLevel();
    if (entry_ && entry_->nextLevel) {
        const int life = finger_ ? static_cast<int>(finger_->life()) : MIN_NUMBER_OF_LIVES_AT_BEGINNING;
        eng::ClassRef holdClass, tapClass;
        int holdLevel = 0, tapLevel = 0;
        if (finger_ && finger_->holdWeapon()) {
            holdClass = ClassOperations::getClass(*finger_->holdWeapon());
            holdLevel = finger_->holdWeapon()->weaponLevel;
        }
        if (finger_ && finger_->tapWeapon()) {
            tapClass = ClassOperations::getClass(*finger_->tapWeapon());
            tapLevel = finger_->tapWeapon()->level;
        }
        goTo(std::make_shared<FingerState>(entry_->nextLevel,
                                           std::max(MIN_NUMBER_OF_LIVES_AT_BEGINNING, life), holdClass,
                                           tapClass, holdLevel, tapLevel));
        return;
    }
    if (exits().credits) goTo(exits().credits());
}

void FingerState::endWinLeave() {
    saveHighscoresAndUnlockNextLevel();
    if (exits().chapterPicker) goTo(exits().chapterPicker());
}

void FingerState::endGameOverRetry() {
    if (auto* eng = engine()) eng->setPlaying(true);
    goTo(sameEntryWithDefaults());
}

void FingerState::endGameOverLeave() {
    if (exits().chapterPicker) goTo(exits().chapterPicker());
}

// ---- leaving ----------------------------------------------------------------------------------------------

void FingerState::changeState(std::shared_ptr<App> next) {
    additionEnabled_ = false;
    playerController_.reset();
    // What this state left on the HUD clock goes with it; the clock itself runs on into the next state.
    guard_.reset();
    Power::destroyAll();
    SoundSystemProxy::stop();
    if (display_) {
        display_->removeChildren();
        display_->removeFromParent();
    }
    CustomRenderer::instance().gameClock().purge();
    CustomRenderer::instance().setCustomPaused(false);
    CustomRenderer::instance().setSlowDown(1);
    if (headsUpDisplay) headsUpDisplay->deleteStuff();
    App::changeState(std::move(next));
}

}  // namespace game
