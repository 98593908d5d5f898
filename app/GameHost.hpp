#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/Host.hpp"
#include "app/Recorder.hpp"
#include "engine/display/Bitmap.hpp"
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
class SoundManager;
class Stage;
}  // namespace eng

namespace game {
class Main;
class Session;
}  // namespace game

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
    /// The recorder's fields, once start-up has made it.
    const DumpProvider& dumps() const override;
    double displayRefreshRate() const override;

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
    /// A headless host draws only the frames whose pixels someone reads (a screenshot, a capture the game
    /// asked for); this makes it draw every frame, as a window does.
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    /// The picture of the current frame (game and overlays), drawn now: what a test reads instead of the
    /// renderer's pixels, which a headless frame leaves as they were.
    eng::Bitmap picture();

  private:
    void draw();
    // Draws and shows the frame where its pixels are seen.
    void show();
    void startUp();
    void pointer(eng::TouchPhase phase, double deviceX, double deviceY, double timestamp);

    RunOptions options_;
    std::unique_ptr<eng::SdlRenderer> renderer_;
    std::shared_ptr<eng::Stage> stage_;
    std::unique_ptr<eng::SoundManager> sound_;
    std::unique_ptr<eng::Runtime> runtime_;
    std::unique_ptr<eng::EventPump> pump_;
    std::unique_ptr<eng::OverlayStage> overlay_;
    std::unique_ptr<eng::TouchRouter> touch_;
    eng::Point lastTouch_;
    double elapsed_ = 0;
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<eng::SaveDialog> saveDialog_;
    // After the platform it points into, before the game that runs on it.
    std::unique_ptr<game::Session> session_;
    // Hears the game from the start of the session to its end.
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<game::Main> main_;
    long frame_ = 0;
    bool drawEveryFrame_ = false;
};

}  // namespace app
