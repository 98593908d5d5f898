#pragma once

#include <functional>
#include <memory>

#include "engine/framework/InputActions.hpp"
#include "engine/framework/State.hpp"

namespace eng {

/// Runs one current State. A change asked for during a frame happens at the end of that frame: the old
/// state's leave(), the state-left hook (the game purges its game clock), the old state torn down and
/// dropped, then the new state's init(). Asked twice in one frame, the last request wins and the earlier next
/// state is dropped unused.
class Engine final {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Makes next current: at the end of the frame when asked during one, at once otherwise.
    void setState(std::shared_ptr<State> next);
    /// Leaves and drops the current state and any pending one (the game is shutting down).
    void end();
    /// The current state, or null.
    State* state() const { return current_.get(); }
    /// The current state, shared.
    const std::shared_ptr<State>& currentState() const { return current_; }
    /// Whether a change waits for the end of the frame.
    bool hasPendingState() const { return static_cast<bool>(pending_); }

    /// One frame: the input actions of the last frame become visible, the state runs if playing, then a
    /// pending state change applies.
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
};

}  // namespace eng
