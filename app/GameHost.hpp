#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/Host.hpp"
#include "engine/display/Point.hpp"
#include "engine/ui/TouchEvent.hpp"

namespace eng {
class Engine;
class EventPump;
class FakeGameService;
class OverlayStage;
class TouchRouter;
class Runtime;
class SaveDialog;
class SdlRenderer;
class SilentBackend;
class SoundManager;
class Stage;
struct AudioCall;
}  // namespace eng

namespace game {
class Main;
}

namespace app {

/// The real host: builds the platform for a window or a headless run and drives the frame on it.
class GameHost final : public Host {
  public:
    GameHost();
    ~GameHost() override;

    void start(const RunOptions& options) override;
    void applyEvent(const ScriptEvent& event) override;
    void frame(double dt) override;
    void screenshot(const std::string& path) override;
    bool quitRequested() const override;
    double displayRefreshRate() const override;

    Json screen() const override;
    Json ui() const override;
    Json game() const override;
    Json hud() const override;
    Json input() const override;
    Json audio() const override;
    Json store() const override;
    Json report() const override;
    Json http() const override;
    Json service() const override;
    Json notices() const override;
    Json dialogs() const override;

    /// The pieces, for tests.
    eng::SdlRenderer& renderer() { return *renderer_; }
    eng::Stage& stage() { return *stage_; }
    eng::SoundManager& sound() { return *sound_; }
    eng::Engine& engine() { return *engine_; }
    eng::Runtime& runtime() { return *runtime_; }
    eng::OverlayStage& overlay() { return *overlay_; }
    eng::TouchRouter& touch() { return *touch_; }
    long framesRun() const { return frame_; }
    game::Main* application() { return main_.get(); }

  private:
    void draw();
    void startUp();
    void recordAudio(const eng::AudioCall& call);
    void stampServiceCalls();
    void pointer(eng::TouchPhase phase, double deviceX, double deviceY, double timestamp);

    RunOptions options_;
    std::unique_ptr<eng::SdlRenderer> renderer_;
    std::shared_ptr<eng::Stage> stage_;
    std::unique_ptr<eng::SoundManager> sound_;
    eng::SilentBackend* silent_ = nullptr;  // owned by sound_, headless only
    std::unique_ptr<eng::Runtime> runtime_;
    std::unique_ptr<eng::EventPump> pump_;
    std::unique_ptr<eng::OverlayStage> overlay_;
    std::unique_ptr<eng::TouchRouter> touch_;
    eng::Point lastTouch_;
    double elapsed_ = 0;
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<eng::SaveDialog> saveDialog_;
    std::unique_ptr<game::Main> main_;
    long frame_ = 0;
    struct PlayRow {
        long frame;
        std::string name;
        double volume, pan;
        int loops;
        std::uint64_t instance;
    };
    std::vector<PlayRow> plays_;
    Json stops_ = Json::array();
    Json notices_ = Json::array();
    ServiceKind serviceKind_ = ServiceKind::None;
    std::shared_ptr<eng::FakeGameService> fakeService_;
    std::size_t serviceCallsSeen_ = 0;
    Json serviceCalls_ = Json::array();
};

}  // namespace app
