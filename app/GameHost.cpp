#include "app/GameHost.hpp"

#include <cxxabi.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <typeinfo>

#include "app/GameplayRun.hpp"
#include "engine/audio/AudioCall.hpp"
#include "engine/audio/SilentBackend.hpp"
#include "engine/audio/SoundInstance.hpp"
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
#include "game/FingerState.hpp"
#include "game/Main.hpp"
#include "game/NotificationSystem.hpp"
#include "game/Platform.hpp"
#include "game/ReportSystem.hpp"
#include "game/ReportWindow.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/database/DBLevelInfo.hpp"
#include "game/database/Database.hpp"
#include "game/factories/Factories.hpp"
#include "game/hud/PauseButton.hpp"
#include "game/input/ExtendedScreenTouch.hpp"
#include "game/levels/LevelsManager.hpp"
#include "game/menu/MenuDefaults.hpp"
#include "game/menu/MenuScreen.hpp"
#include "game/menu/PopupPauseGame.hpp"
#include "game/online/Notices.hpp"
#include "game/online/OnlineServices.hpp"

namespace app {

namespace {
constexpr int kWindowWidth = 480;
constexpr int kWindowHeight = 720;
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

std::string hex(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace

GameHost::GameHost() = default;

GameHost::~GameHost() {
    // The game's handles point into this host.
    if (engine_) engine_->setState(nullptr);
    main_.reset();
    game::FingerState::resetStatics();
    game::MenuDefaults::reset();
    game::LevelsManager::reset();
    game::SoundSystemProxy::reset();
    game::FingerAssets::reset();
    // The touch layer listens on this host's router.
    if (auto& touch = game::ExtendedScreenTouch::mainInputTouch()) {
        touch->destroy();
        touch.reset();
    }
    game::Platform::reset();
    game::CustomRenderer::instance().reset();
    game::App::resetStatics();
    game::OnlineServices::reset();
    game::ReportSystem::reset();
    game::Notices::reset();
    // The registry's entries share the records of this run's store.
    game::LevelsManager::reset();
    game::Database::reset();
    game::SoundSystemProxy::reset();
    game::FingerAssets::reset();
    // The pools go last: the state they were attached to goes down with the engine.
    engine_.reset();
    game::Factories::reset();
}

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
        renderer_ = eng::SdlRenderer::createHeadless();
        auto silent = std::make_unique<eng::SilentBackend>();
        silent_ = silent.get();
        silent_->setObserver([this](const eng::AudioCall& call) { recordAudio(call); });
        sound_ = std::make_unique<eng::SoundManager>(std::move(silent));
    } else {
        renderer_ =
            eng::SdlRenderer::createWindow("Finger", kWindowWidth, kWindowHeight, settings.fullScreen);
        sound_ = std::make_unique<eng::SoundManager>(eng::SoundManager::openDeviceBackend());
        pump_ = std::make_unique<eng::EventPump>(*runtime_, renderer_.get());
        runtime_->keepAwake();
    }
    if (options.clock) {
        const auto c = *options.clock;
        runtime_->setClock(
            [c] { return eng::LocalTime{c.year, c.month - 1, c.day, c.hour, c.minute, c.second}; });
    }
    stage_ = std::make_shared<eng::Stage>();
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

    // The clocks advance after the state's frame, before a state change (the frame order of the game).
    auto& clocks = game::CustomRenderer::instance();
    clocks.reset();
    engine_->setAfterStepHook([&clocks](double dt) { clocks.advanceTime(dt); });

    game::Database::reset();
    if (options.saveDir) game::Database::setFolder(*options.saveDir);
    writePresets(options);
    game::OnlineServices::reset();
    serviceKind_ = options.service;
    if (options.service != ServiceKind::None) {
        fakeService_ = std::make_shared<eng::FakeGameService>(options.service == ServiceKind::Gc
                                                                  ? eng::GameServiceKind::GameCenter
                                                                  : eng::GameServiceKind::PlayGames,
                                                              true);
        fakeService_->setDefaultSignIn(options.signIn == SignIn::Ok);
        game::OnlineServices::setBinding(fakeService_);
    }
    game::ReportSystem::reset();
    if (options.reportUrl)
        game::ReportSystem::setHost(*options.reportUrl, options.reportUrl->rfind("http://", 0) == 0);
    game::Notices::reset();
    game::Notices::posted().add([this](const game::Notices::Notice& n) {
        notices_.push(Json::array({Json(static_cast<std::int64_t>(frame_)), Json(n.text), Json(n.seconds)}));
    });

    auto& platform = game::Platform::get();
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

    game::FingerState::setFrameCounter([this] { return frame_; });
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
    main_->addedToStage(*overlay_);
    const double dt = options_.headless ? options_.dt : 1.0 / 60;
    auto& clocks = game::CustomRenderer::instance();
    constexpr long kMaxStartFrames = 100000;
    for (long n = 0; n < kMaxStartFrames && !main_->started(); ++n) {
        if (pump_) pump_->pump();
        main_->update();
        clocks.advanceTime(dt);
        draw();
        renderer_->present();
        if (quitRequested()) return;
        // A window shows the panel filling and fading in real time.
        if (!options_.headless) std::this_thread::sleep_for(std::chrono::duration<double>(dt));
    }
}

void GameHost::applyEvent(const ScriptEvent& event) {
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
    ++frame_;
    elapsed_ += dt;
    if (renderer_->deviceWidth() != int(overlay_->width()) ||
        renderer_->deviceHeight() != int(overlay_->height()))
        overlay_->resize(renderer_->deviceWidth(), renderer_->deviceHeight());
    stampServiceCalls();
    if (pump_) pump_->pump();
    saveDialog_->poll();
    game::OnlineServices::update();
    game::ReportSystem::update();
    if (main_) main_->update();
    game::NotificationSystem::update(dt);
    engine_->update(dt);
    sound_->update(dt);
    draw();
    renderer_->present();
    game::App::afterFrame();
    stampServiceCalls();
}

void GameHost::stampServiceCalls() {
    if (!fakeService_) return;
    const auto& calls = fakeService_->calls();
    for (; serviceCallsSeen_ < calls.size(); ++serviceCallsSeen_) {
        Json row = Json::array({Json(static_cast<std::int64_t>(frame_)), Json(calls[serviceCallsSeen_].op)});
        for (const auto& a : calls[serviceCallsSeen_].args) row.push(Json(a));
        serviceCalls_.push(std::move(row));
    }
}

void GameHost::draw() {
    renderer_->clear();
    renderer_->drawStage(*stage_);
    overlay_->draw(*renderer_);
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

double GameHost::displayRefreshRate() const {
    return renderer_ ? renderer_->refreshRate() : 0;
}

Json GameHost::screen() const {
    if (engine_ && engine_->state()) {
        const char* raw = typeid(*engine_->state()).name();
        int status = 0;
        char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
        std::string name = status == 0 && demangled ? demangled : raw;
        std::free(demangled);
        if (const auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
        return name;
    }
    if (main_ && main_->preloader()) return "PreloaderScreen";
    return nullptr;
}

Json GameHost::ui() const {
    Json out = Json::array();
    std::vector<game::UiEntry> entries;
    if (const auto* menu = engine_ ? dynamic_cast<const game::MenuScreen*>(engine_->state()) : nullptr)
        entries = menu->uiEntries();
    // In a level: the pause button while it shows, then the pause popup over it.
    if (const auto* level = engine_ ? dynamic_cast<const game::FingerState*>(engine_->state()) : nullptr) {
        if (const auto* button = level->pauseButton(); button && button->stage())
            entries = game::listUi(*button);
        if (const auto* popup = level->pausePopup(); popup && popup->stage()) {
            auto more = game::listUi(*popup);
            entries.insert(entries.end(), more.begin(), more.end());
        }
    }
    for (const auto& e : entries) {
        Json row = Json::object();
        row.set("type", e.type);
        row.set("text", e.text);
        row.set("texture", e.texture);
        row.set("x", e.x);
        row.set("y", e.y);
        row.set("w", e.w);
        row.set("h", e.h);
        row.set("alpha", e.alpha);
        row.set("enabled", e.enabled);
        if (e.value) row.set("value", *e.value);
        out.push(std::move(row));
    }
    return out;
}

Json GameHost::game() const {
    return gameplay::game();
}
Json GameHost::hud() const {
    return gameplay::hud();
}
Json GameHost::input() const {
    return gameplay::input(engine_.get());
}

Json GameHost::store() const {
    const auto stored = game::Database::readStored();
    auto opt = [](const auto& v) { return v ? Json(*v) : Json(nullptr); };
    Json levels = Json::object();
    for (const auto& [id, body] : stored.levels) levels.set(id, hex(body));
    Json out = Json::object();
    out.set("leaderboardsEnabled", opt(stored.leaderboardsEnabled));
    out.set("finished", opt(stored.finished));
    out.set("musicVolume", opt(stored.musicVolume));
    out.set("sfxVolume", opt(stored.sfxVolume));
    out.set("levels", std::move(levels));
    return out;
}

Json GameHost::report() const {
    Json msgs = Json::array();
    for (const auto& m : game::ReportSystem::msgs()) msgs.push(Json(m));
    Json window = nullptr;
    if (auto w = game::ReportSystem::currentWindow()) {
        window = Json::object();
        window.set("text", w->text());
        window.set("send", w->sendLabel());
    }
    Json out = Json::object();
    out.set("count", game::ReportSystem::msgCount());
    out.set("msgs", std::move(msgs));
    out.set("window", std::move(window));
    return out;
}

Json GameHost::http() const {
    Json out = Json::array();
    for (const auto& post : game::ReportSystem::posts()) {
        Json fields = Json::object();
        for (const auto& [name, value] : post.fields.fields()) fields.set(name, value);
        Json row = Json::object();
        row.set("path", post.path);
        row.set("fields", std::move(fields));
        out.push(std::move(row));
    }
    return out;
}

Json GameHost::service() const {
    const_cast<GameHost*>(this)->stampServiceCalls();
    Json out = Json::object();
    out.set("kind", serviceKind_ == ServiceKind::Gc ? "gc" : serviceKind_ == ServiceKind::Pg ? "pg" : "none");
    out.set("calls", serviceCalls_);
    return out;
}

Json GameHost::notices() const {
    return notices_;
}

Json GameHost::dialogs() const {
    Json out = Json::array();
    for (const auto& d : game::App::dialogRecords()) {
        Json row = Json::object();
        row.set("title", d.title);
        row.set("proposed", d.proposed);
        row.set("result", d.result);
        out.push(std::move(row));
    }
    return out;
}

void GameHost::recordAudio(const eng::AudioCall& call) {
    using K = eng::AudioCall::Kind;
    if (call.kind == K::Play && call.live) {
        plays_.push_back({frame_, call.name, call.volume, call.pan, call.loops, call.instance});
    } else if (call.kind == K::Volume && !plays_.empty() && plays_.back().instance == call.instance &&
               plays_.back().frame == frame_) {
        // The sound front end sets a sound's volume right after starting it: the play is heard at that
        // volume.
        plays_.back().volume = call.volume;
    } else if ((call.kind == K::Stop && call.live) || call.kind == K::StopAll) {
        Json row = Json::array();
        row.push(Json(static_cast<std::int64_t>(frame_)));
        row.push(Json(call.kind == K::StopAll ? std::string("all") : call.name));
        stops_.push(std::move(row));
    }
}

Json GameHost::audio() const {
    Json groups = Json::object();
    if (sound_)
        for (const auto& [name, volume] : sound_->groupVolumes()) groups.set(name, Json(volume));
    Json out = Json::object();
    out.set("groups", std::move(groups));
    if (auto music = game::SoundSystemProxy::musicBeingPlayed()) {
        Json m = Json::object();
        m.set("name", music->name());
        m.set("playing", music->isPlaying());
        out.set("music", std::move(m));
    } else {
        out.set("music", nullptr);
    }
    Json plays = Json::array();
    for (const PlayRow& p : plays_)
        plays.push(Json::array({Json(static_cast<std::int64_t>(p.frame)), Json(p.name), Json(p.volume),
                                Json(p.pan), Json(static_cast<std::int64_t>(p.loops))}));
    out.set("plays", std::move(plays));
    out.set("stops", stops_);
    return out;
}

}  // namespace app
