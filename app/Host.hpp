#pragma once

#include <string>

#include "app/DumpProvider.hpp"
#include "app/RunOptions.hpp"
#include "app/ScriptEvent.hpp"

namespace app {

/// The game as the frame driver sees it. Errors thrown from any call are written to the debug output and the
/// run goes on.
class Host : public DumpProvider {
  public:
    /// Start-up: builds the engine and the game for these options (presets written, first state entered).
    virtual void start(const RunOptions& options) = 0;
    /// One script event, in the gap between frames. `key` arrives as a keydown followed by a keyup.
    virtual void applyEvent(const ScriptEvent& event) = 0;
    /// One frame: input, update, clocks, state change, drawing (a window host also pumps its events here).
    virtual void frame(double dt) = 0;
    /// Writes a PNG of the screen, game and overlays.
    virtual void screenshot(const std::string& path) = 0;
    /// Whether the game asked to quit.
    virtual bool quitRequested() const = 0;
    /// Where the dump's fields come from (the host's own defaults unless it has a recorder).
    virtual const DumpProvider& dumps() const { return *this; }
    /// Frames a second of the display the game is shown on; 0 when unknown (and for a run without one).
    virtual double displayRefreshRate() const { return 0; }
};

}  // namespace app
