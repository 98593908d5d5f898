/*
 * Takes the program from an empty stage to its first screen. addedToStage() arranges the layers
 * and calls rendererReady(), which sets up input, shows the loading panel, queues the assets and
 * prepares the database and game service. From then on update() has to be called regularly to move
 * the loading along; onProgress() feeds the panel and, at 1, calls loaded() once. That starts the
 * levels and sound, fades the panel and ends in startGame(). Most steps run through guarded(), so
 * a failed one is reported and start-up carries on.
 */
#include "game/Main.hpp"

#include <filesystem>

#include "engine/anim/DelayedCall.hpp"
#include "engine/assets/AssetManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/device/OverlayLayer.hpp"
#include "engine/device/OverlayStage.hpp"
#include "engine/display/Renderer.hpp"
#include "engine/display/Stage.hpp"
#include "engine/framework/Engine.hpp"
#include "game/App.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/FingerState.hpp"
#include "game/Platform.hpp"
#include "game/ReportSystem.hpp"
#include "game/Session.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/database/Database.hpp"
#include "game/input/ExtendedScreenTouch.hpp"
#include "game/levels/LevelsManager.hpp"
#include "game/menu/MainMenu.hpp"
#include "game/menu/credits/AppCredits.hpp"
#include "game/menu/play/AppPlay.hpp"
#include "game/menu/preload/PreloaderScreen.hpp"
#include "game/online/OnlineServices.hpp"

namespace game {

namespace {

Main*& current() {
    static Main* main = nullptr;
    return main;
}

// Guards one start-up step: its line on success, its problem line with the error on failure.
template <typename F>
void guarded(const char* ok, const char* problem, F&& step) {
    // Only exceptions derived from std::exception are caught; anything else leaves the function. A
    // null ok leaves out the success line.
    try {
        step();
        if (ok) ReportSystem::message(ok);
    } catch (const std::exception& e) {
        ReportSystem::error(problem, e);
    }
}

// The build puts assets/ beside the program, tests run from the build folder below it, and an installed
// game keeps them in share/finger beside bin/.
std::string assetRoot() {
    namespace fs = std::filesystem;
    // With an error code, is_directory() answers false for an unreadable path instead of throwing.
    std::error_code ec;
    fs::path base = eng::AssetManager::programFolder();
    // Tries the program's folder, its parent and its grandparent. For a program in /usr/bin, the
    // second round finds /usr/share/finger/assets and returns /usr/share/finger: the folder that
    // holds assets, not assets itself.
    for (int up = 0; up < 3 && !base.empty(); ++up, base = base.parent_path()) {
        if (fs::is_directory(base / "assets", ec)) return base.string();
        if (fs::is_directory(base / "share/finger/assets", ec)) return (base / "share/finger").string();
    }
    return ".";
}

}  // namespace

Main::Main() {
    current() = this;
    // Where the gameplay state's ways out lead.
    auto& exits = FingerState::exits();
    // These are factories, so each way out builds a new screen when it is taken.
    exits.chapterPicker = [] { return std::make_shared<AppPlay>(); };
    exits.mainMenu = [] { return std::make_shared<MainMenu>(false); };
    exits.credits = [] { return std::make_shared<AppCredits>(); };
}

Main::~Main() {
    // A Main made later may have replaced this one as the current instance; its registration must
    // stay.
    if (current() == this) current() = nullptr;
    if (self_) self_->removeFromParent();
    if (ownMiddle_) ownMiddle_->removeFromParent();
    if (ownFront_) ownFront_->removeFromParent();
    // What this object put into its session goes with it; a session that ended first took it already.
    if (!Session::current()) return;
    FingerState::exits() = {};
    auto& platform = Platform::get();
    // Cleared only if the platform still points at this object's layer, since another owner may
    // have put its own there.
    if (ownMiddle_ && platform.middleLayer == ownMiddle_.get()) platform.middleLayer = nullptr;
    if (ownFront_ && platform.frontLayer == ownFront_.get()) platform.frontLayer = nullptr;
    if (auto& touch = ExtendedScreenTouch::mainInputTouch()) {
        // Destroyed explicitly, because resetting this pointer would not end a touch that others
        // still share.
        touch->destroy();
        touch.reset();
    }
}

Main* Main::instance() {
    return current();
}

void Main::ensureInputTouch() {
    auto& touch = ExtendedScreenTouch::mainInputTouch();
    auto& platform = Platform::get();
    if (!touch) {
        // Without a touch device or an engine nothing is made, and a later call can try again.
        if (!platform.touch || !platform.engine) return;
        touch = std::make_shared<ExtendedScreenTouch>(*platform.touch, platform.engine->input());
    }
    // Done on every call, so an existing touch follows a changed stage.
    if (platform.stage) touch->setTouchTarget(platform.stage);
}

bool Main::hasInputTouch() {
    return static_cast<bool>(ExtendedScreenTouch::mainInputTouch());
}

void Main::addedToStage(eng::OverlayStage& stage) {
    // The application object (with the loading panel) lies under the bars layer and the notification layer.
    self_ = std::make_shared<eng::OverlayLayer>();
    auto& platform = Platform::get();
    // If either layer is missing, both are made, which keeps them a pair in the right order:
    // middle first, front above it.
    if (!platform.middleLayer || !platform.frontLayer) {
        ownMiddle_ = std::make_shared<eng::OverlayLayer>();
        ownFront_ = std::make_shared<eng::OverlayLayer>();
        stage.add(ownMiddle_);
        stage.add(ownFront_);
        platform.middleLayer = ownMiddle_.get();
        platform.frontLayer = ownFront_.get();
    }
    const auto below = stage.childIndex(*platform.middleLayer);
    // Inserting at the middle layer's index pushes that layer up by one. If it is not a direct
    // child of the stage, the application goes on top of the existing children.
    stage.addAt(self_, below ? *below : stage.numChildren());
    ReportSystem::config(ReportSystem::DEFAULT_MAX_MSGS, stage);
    rendererReady();
}

void Main::inputSetup() {
    ensureInputTouch();
}

void Main::rendererReady() {
    auto& assets = FingerAssets::instance();
    guarded("Input setup ok", "Input setup problem", [&] { inputSetup(); });
    guarded("Preloader initialized ok", "Preloader initializing problem", [&] {
        preloader_ = std::make_shared<PreloaderScreen>();
        self_->add(preloader_);
    });
    // Called once the panel step is over, whether or not it succeeded.
    if (onPanelReady_) onPanelReady_();
    guarded("Assets enqueued ok", "Assets enqueueing problem", [&] {
        assets.manager().setRootFolder(assetRoot_.empty() ? assetRoot() : assetRoot_);
        // The sprite folder drawn for the device: its px per stage px, rounded to the folders that ship.
        const auto* renderer = Platform::get().renderer;
        // Without a renderer there is no scale to choose a folder by, so 0 is passed.
        assets.setup(false, renderer
                                ? FingerAssets::folderFactor(renderer->stageScale(), assets.shippedFactors())
                                : 0);
        assets.enqueueAll();
    });
    guarded("Database setup ok", "Database setup problem", [] { Database::init(); });
    guarded("Game service setup ok", "Game service setup problem", [&] { onlineServiceSetup(); });
    guarded(nullptr, "Assets loading problem", [&] {
        assets.manager().loadQueue([this](double fraction) { onProgress(fraction); });
        // Reached only if loadQueue() did not throw; the check below relies on that to detect a
        // failed start.
        loading_ = true;
    });
    // Nothing will load: go on without the assets rather than stay on the loading panel for ever.
    if (!loading_) onProgress(1);
}

void Main::update() {
    if (loading_) FingerAssets::instance().manager().update();
    Database::update();
}

void Main::onProgress(double fraction) {
    if (preloader_) preloader_->setPercentage(fraction);
    // The latch lets loaded() run once even if completion is reported again.
    if (fraction == 1 && !loadedOnce_) {
        loadedOnce_ = true;
        loading_ = false;
        loaded();
    }
}

void Main::loaded() {
    ReportSystem::message("Assets loaded ok");
    guarded("Levels manager setup ok", "Levels manager setup problem",
            [] { LevelsManager::setUpLevelsManager(); });
    guarded("Sound system setup ok", "Sound system setup problem", [] {
        auto* sound = Platform::get().sound;
        // Turns a missing sound manager into a reported problem; the game goes on without the menu
        // music.
        if (!sound) throw std::runtime_error("no sound manager");
        SoundSystemProxy::setUpSoundSystem(*sound);
        SoundSystemProxy::playBGM("bgm_menu", "bgm_menu_attack");
    });
    FingerAssets::setFontSmoothing(std::string(FingerAssets::FONT), "none");
    auto& clock = CustomRenderer::instance().gameClock();
    if (preloader_) {
        // The tween's callbacks hold the panel weakly, so the fade neither keeps it alive nor
        // touches it once it is gone.
        std::weak_ptr<PreloaderScreen> weak = preloader_;
        auto tween = clock.tween(preloader_.get(), PRELOADER_FADE_TIME);
        tween->to(
            [weak](double a) {
                if (auto p = weak.lock()) p->setAlpha(a);
            },
            [weak] {
                auto p = weak.lock();
                return p ? p->alpha() : 0.0;
            },
            0);
        tween->setOnComplete([this] { startGame(); });
        // The completion callback captures this without owning it, so it must not run after this
        // object is gone; keep the binding.
        tween->bindTo(guard_);
    } else {
        // Without a panel there is nothing to fade, but the same wait is kept before the game
        // starts.
        clock.delayedCall(PRELOADER_FADE_TIME, [this] { startGame(); })->bindTo(guard_);
    }
}

void Main::startGame() {
    if (started_) return;
    guarded("Preloader finish ok", "Preloader finish problem", [&] {
        // A missing panel is reported as a problem, yet the first screen still opens.
        if (!preloader_) throw std::runtime_error("no loading screen");
        if (!self_->remove(*preloader_)) throw std::runtime_error("the loading screen is not shown");
        preloader_.reset();
    });
    started_ = true;
    auto* engine = Platform::get().engine;
    if (!engine) return;
    std::shared_ptr<App> first = firstScreen_ ? firstScreen_() : nullptr;
    // The main menu is used when no first screen was set and also when its factory returns null.
    if (!first) first = std::make_shared<MainMenu>(true);
    engine->setState(std::move(first));
}

void Main::onlineServiceSetup() {
    OnlineServices::setup();
}

}  // namespace game
