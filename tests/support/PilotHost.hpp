#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameHost.hpp"
#include "app/Runner.hpp"
#include "tests/support/PilotEyes.hpp"
#include "tests/support/PilotSenses.hpp"
#include "tests/support/PilotTouch.hpp"

namespace testsupport {

/// The game host of a headless run played by a pilot: after each frame the pilot looks at the game and its
/// touches go in as script touches would, in the gap after the frame with its time as their timestamp. The
/// run's options, script, dumps and shots are the runner's own; the run ends a little after an end screen.
class PilotHost final : public app::Host {
  public:
    /// Turns one frame's senses into touches: a Pilot, or a simpler player to compare it with.
    using Brain = std::function<std::vector<PilotTouch>(const PilotSenses&)>;
    /// How the run went, for the test that started it.
    struct Flight {
        /// Frames run, and frames in play (gameplay, not paused, the controller listening).
        long frames = 0;
        long framesInPlay = 0;
        /// Hearts at the first frame in play and now.
        int startLives = -1;
        int lives = -1;
        /// Frame of the first heart lost, of the results screen, of the game-over screen (-1: never).
        long firstLifeLost = -1;
        long resultsFrame = -1;
        long gameOverFrame = -1;
        /// Every sound heard, in order.
        std::vector<std::string> heard;
        /// Each gameplay state the run entered, in order (a whole-game run goes through several): its level
        /// and the avatar as the dump shows it (`game.finger`, JSON) at its first frame in play and when its
        /// results screen shows (frames -1 and texts empty until then).
        struct Visit {
            std::string level{};
            long startFrame = -1;
            std::string start{};
            long resultsFrame = -1;
            std::string results{};
        };
        std::vector<Visit> visits;
    };

    /// `endAfter` frames after an end screen shows, the host asks to quit and the run writes its end dumps.
    PilotHost(Brain brain, Flight* flight = nullptr, long endAfter = 60);
    /// The factory for app::run(args, factory).
    static app::HostFactory factory(Brain brain, Flight* flight = nullptr, long endAfter = 60);

    void start(const app::RunOptions& options) override;
    void applyEvent(const app::ScriptEvent& event) override;
    void frame(double dt) override;
    void screenshot(const std::string& path) override;
    bool quitRequested() const override;
    const app::DumpProvider& dumps() const override;
    double displayRefreshRate() const override;

  private:
    void record(const PilotSenses& senses);
    /// What shows out of play: the screen's name and its controls.
    void lookAtScreen(PilotSenses& senses);
    void recordVisit(const PilotSenses& senses);
    /// The avatar's field of the dump now.
    std::string fingerDump() const;

    app::GameHost game_;
    Brain brain_;
    Flight own_;
    Flight* flight_;
    long endAfter_;
    std::optional<PilotEyes> eyes_;
    // The gameplay state of the last visit (compared only, never followed).
    const void* visited_ = nullptr;
    double elapsed_ = 0;
};

}  // namespace testsupport
