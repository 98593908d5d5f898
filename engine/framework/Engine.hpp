#pragma once

#include <functional>
#include <memory>

#include "engine/framework/InputActions.hpp"
#include "engine/framework/State.hpp"

namespace eng {

/// Runs one current State. A change asked for during a frame happens at the end of that frame, one asked
/// between frames while the loop holds changes at the start of the next frame, never while the asking code
/// is still running: the old state's leave(), the state-left hook (the game purges its game clock), the old
/// state torn down and dropped, then the new state's init(). The first change asked for wins; a later one
/// before it applied is dropped unused.
class Engine final {
  public:
    /// While one lives, a change asked for outside a frame waits for the start of the next frame: the loop
    /// holds changes around the input, timers and replies it delivers between frames, whose handlers may sit
    /// deep in the current state (a contact, a key). A null engine holds nothing.
    class ChangeHold final {
      public:
        explicit ChangeHold(Engine* engine) : engine_(engine) {
            if (engine_) ++engine_->holds_;
        }
        ~ChangeHold() {
            if (engine_) --engine_->holds_;
        }
        ChangeHold(const ChangeHold&) = delete;
        ChangeHold& operator=(const ChangeHold&) = delete;

      private:
        Engine* engine_;
    };

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Makes next current: at the end of the frame when asked during one, at the start of the next frame
    /// under a ChangeHold, at once otherwise (set-up code). Ignored while an earlier change waits and while a
    /// state is being left or torn down.
    void setState(std::shared_ptr<State> next);
    /// Leaves and drops the current state and any pending one (the game is shutting down).
    void end();
    /// The current state, or null.
    State* state() const { return current_.get(); }
    /// The current state, shared.
    const std::shared_ptr<State>& currentState() const { return current_; }
    /// Whether a change waits for the frame's end or the next frame's start.
    bool hasPendingState() const { return static_cast<bool>(pending_); }

    /// One frame: a change asked for since the last frame applies, the input actions of the last frame
    /// become visible, the state runs if playing, then a change asked for meanwhile applies.
    void update(double dt);
    /// Whether a frame is running.
    bool inFrame() const { return inFrame_; }

    /// While off, the state's frame stops (input and state changes go on).
    void setPlaying(bool on) { playing_ = on; }
    bool playing() const { return playing_; }

    /// Asks the application to end; the frame driver reads it.
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    /// Runs every frame after the state's frame and before a pending change (the game advances its clocks
    /// here).
    void setAfterStepHook(std::function<void(double dt)> hook) { afterStep_ = std::move(hook); }

    /// Runs between the old state's leave() and its destruction.
    void setStateLeftHook(std::function<void(State& old)> hook) { stateLeftHook_ = std::move(hook); }

    InputActions& input() { return input_; }
    const InputActions& input() const { return input_; }

  private:
    void applyPending();

    std::shared_ptr<State> current_;
    std::shared_ptr<State> pending_;
    std::function<void(State&)> stateLeftHook_;
    std::function<void(double)> afterStep_;
    InputActions input_;
    bool playing_ = true;
    bool quit_ = false;
    bool inFrame_ = false;
    bool applying_ = false;
    bool leaving_ = false;  // a state's leave() and teardown run
    int holds_ = 0;
};

}  // namespace eng
