#include "app/GameHost.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "app/FrameDriver.hpp"
#include "app/GameplayRun.hpp"
#include "engine/assets/AssetManager.hpp"
#include "engine/audio/SilentBackend.hpp"
#include "engine/audio/SoundManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/device/DeviceEvent.hpp"
#include "engine/device/EventPump.hpp"
#include "engine/device/FakeGameService.hpp"
#include "engine/device/OverlayLayer.hpp"
#include "engine/device/OverlayStage.hpp"
#include "engine/device/Runtime.hpp"
#include "engine/device/SaveDialog.hpp"
#include "engine/device/ScriptedSaveDialog.hpp"
#include "engine/display/SdlRenderer.hpp"
#include "engine/display/Stage.hpp"
#include "engine/framework/Engine.hpp"
#include "engine/ui/TouchRouter.hpp"
#include "game/App.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/Main.hpp"
#include "game/NotificationSystem.hpp"
#include "game/Platform.hpp"
#include "game/ReportSystem.hpp"
#include "game/Session.hpp"
#include "game/StageSize.hpp"
#include "game/database/Database.hpp"
#include "game/menu/MenuDefaults.hpp"
#include "game/online/OnlineServices.hpp"

namespace app {

namespace {
// The game's picture, and a window three times as large.
constexpr eng::Size kStage{game::StageSize::WIDTH, game::StageSize::HEIGHT};
constexpr int kWindowWidth = 3 * static_cast<int>(game::StageSize::WIDTH);
constexpr int kWindowHeight = 3 * static_cast<int>(game::StageSize::HEIGHT);
// Seconds of loading a start-up frame in a window, and the longest step its clocks take.
constexpr double kStartUpLoadBudget = 0.008;
constexpr double kStartUpMaxDt = 0.1;
// Threads decoding the pictures while a window loads: one per spare core, up to one per large atlas.
unsigned startUpDecodeWorkers() {
    constexpr unsigned kMost = 6;
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, eng::AssetManager::kDecodeWorkers, kMost);
}
// The runner's presets go through the save store before start-up, which then reads them back.
void writePresets(const RunOptions& options) {
    if (options.presets.empty()) return;
    try {
        game::Database::init();
    } catch (const std::exception& e) {
        eng::log::engine(std::string("finger: presets: ") + e.what());
    }
    for (const auto& p : options.presets) {
        using K = Preset::Key;
        switch (p.key) {
            case K::LeaderboardsEnabled:
                p.flag ? game::Database::enableLeaderboards() : game::Database::disableLeaderboards();
                break;
            case K::Finished:
                if (p.flag) game::Database::setGameFinished();
                break;
            case K::MusicVolume:
                game::Database::saveMusicVolume(p.volume);
                break;
            case K::SfxVolume:
                game::Database::saveSFXVolume(p.volume);
                break;
            case K::LevelRecord: {
                auto record = game::Database::loadLevelInfo(p.record.levelId);
                record->highscore = p.record.score;
                record->unlocked = p.record.unlocked;
                game::Database::saveLevelInfo(p.record.levelId, record);
                break;
            }
        }
    }
    const auto folder = game::Database::folder();
    game::Database::reset();
    game::Database::setFolder(folder);
}

}  // namespace

GameHost::GameHost() = default;

// The members go in reverse: the game (main_), then its session with every service, then the platform.
GameHost::~GameHost() = default;

namespace {

std::unique_ptr<eng::SaveDialog> makeSaveDialog(const RunOptions& options) {
    if (!options.headless) return eng::SaveDialog::makeDesktop();
    using A = eng::ScriptedSaveDialog::Answer;
    switch (options.saveDialog) {
        case app::SaveDialog::Cancel:
            return std::make_unique<eng::ScriptedSaveDialog>(A::Cancel);
        case app::SaveDialog::Fail:
            return std::make_unique<eng::ScriptedSaveDialog>(A::Fail);
        case app::SaveDialog::None:
            return std::make_unique<eng::ScriptedSaveDialog>(A::NoDialog);
        default:
            return std::make_unique<eng::ScriptedSaveDialog>(A::Accept);
    }
}

}  // namespace

void GameHost::start(const RunOptions& options) {
    options_ = options;
    eng::Runtime::Settings settings;
    settings.fullScreen = !options.headless && !options.windowed;
    if (options.manufacturer) settings.manufacturer = *options.manufacturer;
    runtime_ = std::make_unique<eng::Runtime>(settings);

    if (options.headless) {
        renderer_ = eng::SdlRenderer::createHeadless(kStage);
        sound_ = std::make_unique<eng::SoundManager>(std::make_unique<eng::SilentBackend>());
    } else {
        renderer_ = eng::SdlRenderer::createWindow("Finger", kStage, kWindowWidth, kWindowHeight,
                                                   settings.fullScreen);
        sound_ = std::make_unique<eng::SoundManager>(eng::SoundManager::openDeviceBackend());
        pump_ = std::make_unique<eng::EventPump>(*runtime_, renderer_.get());
        runtime_->keepAwake();
    }
    if (options.clock) {
        const auto c = *options.clock;
        runtime_->setClock(
            [c] { return eng::LocalTime{c.year, c.month - 1, c.day, c.hour, c.minute, c.second}; });
    }
    stage_ = std::make_shared<eng::Stage>(kStage);
    overlay_ = std::make_unique<eng::OverlayStage>(renderer_->deviceWidth(), renderer_->deviceHeight());
    touch_ = std::make_unique<eng::TouchRouter>(*stage_);
    if (pump_)
        pump_->setPointerHandler([this](const eng::PointerEvent& e) {
            using P = eng::PointerEvent::Phase;
            const auto phase = e.phase == P::Down   ? eng::TouchPhase::Began
                               : e.phase == P::Up   ? eng::TouchPhase::Ended
                               : e.phase == P::Move ? eng::TouchPhase::Moved
                                                    : eng::TouchPhase::Hover;
            // Touch times are whole milliseconds of the game's own running time.
            pointer(phase, e.x, e.y, std::round(elapsed_ * 1000) / 1000);
        });
    engine_ = std::make_unique<eng::Engine>();
    saveDialog_ = makeSaveDialog(options);

    game::Platform platform;
    platform.engine = engine_.get();
    platform.renderer = renderer_.get();
    platform.stage = stage_.get();
    platform.runtime = runtime_.get();
    platform.sound = sound_.get();
    platform.saveDialog = saveDialog_.get();
    platform.nativeStage = overlay_.get();
    platform.touch = touch_.get();
    // The letterbox bars' layer, then the notification bar's above it.
    auto middle = std::make_shared<eng::OverlayLayer>();
    auto front = std::make_shared<eng::OverlayLayer>();
    overlay_->add(middle);
    overlay_->add(front);
    platform.middleLayer = middle.get();
    platform.frontLayer = front.get();
    platform.desktopDir =
        options.desktop ? std::filesystem::path(*options.desktop) : eng::SaveDialog::desktopDir();
    // Failures the player may report go to the error report; short notices to the notification bar.
    platform.reportError = [](const std::string& line, const std::string& error) {
        game::ReportSystem::error(line, std::runtime_error(error));
    };
    platform.notify = [](const std::string& text) { game::NotificationSystem::notify(text); };
    session_ = std::make_unique<game::Session>(std::move(platform));

    // The clocks advance after the state's frame, before a state change (the frame order of the game).
    engine_->setAfterStepHook([](double dt) { game::CustomRenderer::instance().advanceTime(dt); });

    if (options.saveDir) game::Database::setFolder(*options.saveDir);
    writePresets(options);
    std::shared_ptr<eng::FakeGameService> fakeService;
    if (options.service != ServiceKind::None) {
        fakeService = std::make_shared<eng::FakeGameService>(options.service == ServiceKind::Gc
                                                                 ? eng::GameServiceKind::GameCenter
                                                                 : eng::GameServiceKind::PlayGames,
                                                             true);
        fakeService->setDefaultSignIn(options.signIn == SignIn::Ok);
        game::OnlineServices::setBinding(fakeService);
    }
    recorder_ = std::make_unique<Recorder>(*engine_, *sound_, options.headless, options.service, fakeService);
    if (options.reportUrl)
        game::ReportSystem::setHost(*options.reportUrl, options.reportUrl->rfind("http://", 0) == 0);

    gameplay::configure(options);
    if (options.headless)
        game::MenuDefaults::setLinkOpener(
            [](const std::string& url) { eng::log::debug("Opening link " + url); });
    startUp();
}

void GameHost::startUp() {
    // Start-up runs before frame 1: the loading panel fills and fades, then the first screen is current.
    main_ = std::make_unique<game::Main>();
    if (options_.assets) main_->setAssetRoot(*options_.assets);
    if (options_.level) {
        // The gameplay state for the entry, with the start values of the command line, instead of the menu.
        main_->setFirstScreen([this]() -> std::shared_ptr<game::App> {
            gameplay::enterLevel(options_, *engine_);
            return std::dynamic_pointer_cast<game::App>(engine_->currentState());
        });
    }
    // A window loads by time, so the panel keeps its pace whatever the files cost; a headless run loads the
    // same files each frame on every machine.
    if (!options_.headless) {
        auto& assets = game::FingerAssets::instance().manager();
        assets.setTimeBudget(kStartUpLoadBudget);
        assets.setDecodeWorkers(startUpDecodeWorkers());
        // The panel shows as soon as it exists, before the save store, the game service and the folder scan.
        main_->setOnPanelReady([this] {
            show();
            eng::log::debug("First frame shown");
        });
    }
    main_->addedToStage(*overlay_);
    auto& clocks = game::CustomRenderer::instance();
    using Clock = std::chrono::steady_clock;
    auto before = Clock::now();
    constexpr long kMaxStartFrames = 100000;
    for (long n = 0; n < kMaxStartFrames && !main_->started(); ++n) {
        if (pump_) pump_->pump();
        main_->update();
        // A window shows the panel filling and fading in real time: its clocks advance by the time the
        // frame took (presenting waits for the display).
        double dt = options_.dt;
        if (!options_.headless) {
            const auto now = Clock::now();
            dt = std::clamp(std::chrono::duration<double>(now - before).count(), 0.0, kStartUpMaxDt);
            before = now;
        }
        clocks.advanceTime(dt);
        show();
        if (quitRequested()) return;
        // Once the files are in, the fade needs no more frames than the display shows: a renderer that does
        // not wait for the display (SDL's software one) would otherwise draw the panel as fast as it can.
        if (!options_.headless && !game::FingerAssets::instance().manager().isLoading()) {
            const double period = windowFramePeriod(renderer_->refreshRate());
            const double spent = std::chrono::duration<double>(Clock::now() - before).count();
            if (spent < period - kWindowPacingSlack)
                std::this_thread::sleep_for(std::chrono::duration<double>(period - spent));
        }
    }
}

void GameHost::applyEvent(const ScriptEvent& event) {
    // A handler that ends the level (a key, a contact the key ended) must not free the state it runs in.
    eng::Engine::ChangeHold hold(engine_.get());
    using V = ScriptEvent::Verb;
    switch (event.verb) {
        case V::KeyDown:
            runtime_->handle({eng::DeviceEvent::Type::KeyDown, event.keyCode(), false});
            break;
        case V::KeyUp:
            runtime_->handle({eng::DeviceEvent::Type::KeyUp, event.keyCode(), false});
            break;
        case V::Focus:
            runtime_->handle(
                {event.focusGained ? eng::DeviceEvent::Type::Activate : eng::DeviceEvent::Type::Deactivate});
            break;
        case V::Exit:
            runtime_->handle({eng::DeviceEvent::Type::Exiting});
            break;
        case V::Down:
            lastTouch_ = {event.x, event.y};
            pointer(eng::TouchPhase::Began, event.x, event.y, event.time);
            break;
        case V::Move:
            lastTouch_ = {event.x, event.y};
            pointer(eng::TouchPhase::Moved, event.x, event.y, event.time);
            break;
        case V::Up:
            pointer(eng::TouchPhase::Ended, lastTouch_.x, lastTouch_.y, event.time);
            break;
        case V::Score:
        case V::Damage:
        case V::Win:
        case V::Challenge:
        case V::Spawn:
        case V::Ground:
            gameplay::applyFixture(event);
            break;
        default:
            break;
    }
}

void GameHost::pointer(eng::TouchPhase phase, double deviceX, double deviceY, double timestamp) {
    // The native overlay lies above the game picture and takes what hits it first.
    const auto overlayPhase = phase == eng::TouchPhase::Began   ? eng::OverlayPhase::Began
                              : phase == eng::TouchPhase::Ended ? eng::OverlayPhase::Ended
                                                                : eng::OverlayPhase::Moved;
    if (overlay_->pointer(overlayPhase, deviceX, deviceY)) return;
    touch_->dispatch(phase, eng::TouchRouter::stagePoint(*renderer_, deviceX, deviceY), timestamp);
}

void GameHost::frame(double dt) {
    // What the frame delivers outside the engine's own frame (events, replies, sound ends) asks for changes
    // that wait for the next frame's start.
    eng::Engine::ChangeHold hold(engine_.get());
    ++frame_;
    elapsed_ += dt;
    if (renderer_->deviceWidth() != int(overlay_->width()) ||
        renderer_->deviceHeight() != int(overlay_->height()))
        overlay_->resize(renderer_->deviceWidth(), renderer_->deviceHeight());
    recorder_->frameBegun(frame_);
    if (pump_) pump_->pump();
    saveDialog_->poll();
    game::OnlineServices::update();
    game::ReportSystem::update();
    if (main_) main_->update();
    game::NotificationSystem::update(dt);
    engine_->update(dt);
    sound_->update(dt);
    show();
    if (frame_ == 1 && !options_.headless) eng::log::debug("First screen shown");
    game::App::afterFrame();
    recorder_->frameEnded();
}

void GameHost::draw() {
    renderer_->clear();
    renderer_->drawStage(*stage_);
    overlay_->draw(*renderer_);
}

void GameHost::show() {
    // Drawing changes nothing in the game: a headless frame nobody looks at is not drawn.
    if (options_.headless && !drawEveryFrame_ && !renderer_->captureRequested()) return;
    draw();
    renderer_->present();
}

eng::Bitmap GameHost::picture() {
    draw();
    return renderer_->readPixels();
}

void GameHost::screenshot(const std::string& path) {
    // Drawing again changes nothing, and the frame just shown may be gone from a window's back buffer.
    renderer_->requestCapture();
    draw();
    renderer_->present();
    auto capture = renderer_->takeCapture();
    if (!capture) capture = renderer_->readPixels();
    capture->savePng(path);
}

bool GameHost::quitRequested() const {
    return (runtime_ && runtime_->quitRequested()) || (engine_ && engine_->quitRequested());
}

const DumpProvider& GameHost::dumps() const {
    if (recorder_) return *recorder_;
    return *this;
}

double GameHost::displayRefreshRate() const {
    return renderer_ ? renderer_->refreshRate() : 0;
}

}  // namespace app
