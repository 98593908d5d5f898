#include "app/GameHost.hpp"

#include "engine/audio/AudioCall.hpp"
#include "engine/audio/SilentBackend.hpp"
#include "engine/audio/SoundManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/device/DeviceEvent.hpp"
#include "engine/device/EventPump.hpp"
#include "engine/device/Runtime.hpp"
#include "engine/display/SdlRenderer.hpp"
#include "engine/display/Stage.hpp"
#include "engine/device/ScriptedSaveDialog.hpp"
#include "engine/device/SaveDialog.hpp"
#include "engine/framework/Engine.hpp"
#include "game/App.hpp"
#include "game/CustomRenderer.hpp"
#include "game/Platform.hpp"

namespace app {

namespace {
constexpr int kWindowWidth = 480;
constexpr int kWindowHeight = 720;
}  // namespace

GameHost::GameHost() = default;

GameHost::~GameHost() {
    // The game's handles point into this host.
    game::Platform::reset();
    game::CustomRenderer::instance().reset();
    game::App::resetStatics();
}

namespace {

std::unique_ptr<eng::SaveDialog> makeSaveDialog(const RunOptions& options) {
    if (!options.headless) return eng::SaveDialog::makeDesktop();
    using A = eng::ScriptedSaveDialog::Answer;
    switch (options.saveDialog) {
        case app::SaveDialog::Cancel: return std::make_unique<eng::ScriptedSaveDialog>(A::Cancel);
        case app::SaveDialog::Fail: return std::make_unique<eng::ScriptedSaveDialog>(A::Fail);
        default: return std::make_unique<eng::ScriptedSaveDialog>(A::Accept);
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
        renderer_ = eng::SdlRenderer::createWindow("Finger", kWindowWidth, kWindowHeight, settings.fullScreen);
        sound_ = std::make_unique<eng::SoundManager>(eng::SoundManager::openDeviceBackend());
        pump_ = std::make_unique<eng::EventPump>(*runtime_, renderer_.get());
        runtime_->keepAwake();
    }
    if (options.clock) {
        const auto c = *options.clock;
        runtime_->setClock([c] { return eng::LocalTime{c.year, c.month - 1, c.day, c.hour, c.minute, c.second}; });
    }
    stage_ = std::make_shared<eng::Stage>();
    engine_ = std::make_unique<eng::Engine>();
    saveDialog_ = makeSaveDialog(options);

    // The clocks advance after the state's frame, before a state change (the frame order of the game).
    auto& clocks = game::CustomRenderer::instance();
    clocks.reset();
    engine_->setAfterStepHook([&clocks](double dt) { clocks.advanceTime(dt); });

    auto& platform = game::Platform::get();
    platform.engine = engine_.get();
    platform.renderer = renderer_.get();
    platform.stage = stage_.get();
    platform.runtime = runtime_.get();
    platform.sound = sound_.get();
    platform.saveDialog = saveDialog_.get();
    platform.desktopDir = options.desktop ? std::filesystem::path(*options.desktop) : eng::SaveDialog::desktopDir();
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
            runtime_->handle({event.focusGained ? eng::DeviceEvent::Type::Activate
                                                : eng::DeviceEvent::Type::Deactivate});
            break;
        case V::Exit:
            runtime_->handle({eng::DeviceEvent::Type::Exiting});
            break;
        default:
            break;  // touches and fixture verbs reach the game once it is wired
    }
}

void GameHost::frame(double dt) {
    ++frame_;
    if (pump_) pump_->pump();
    saveDialog_->poll();
    engine_->update(dt);
    sound_->update(dt);
    draw();
    renderer_->present();
    game::App::afterFrame();
}

void GameHost::draw() {
    renderer_->clear();
    renderer_->drawStage(*stage_);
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

bool GameHost::quitRequested() const { return (runtime_ && runtime_->quitRequested()) || (engine_ && engine_->quitRequested()); }

Json GameHost::screen() const { return nullptr; }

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
        Json row = Json::array();
        row.push(Json(static_cast<std::int64_t>(frame_)));
        row.push(Json(call.name));
        row.push(Json(call.volume));
        row.push(Json(call.pan));
        row.push(Json(static_cast<std::int64_t>(call.loops)));
        plays_.push(std::move(row));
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
    out.set("music", nullptr);
    out.set("plays", plays_);
    out.set("stops", stops_);
    return out;
}

}  // namespace app
