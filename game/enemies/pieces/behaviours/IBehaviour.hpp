#pragma once

namespace game {

class Thing;

/// A way of moving an enemy without writing the motion into its own update: the enemy hands itself over at
/// construction and the behaviour moves it by tweens on the game clock, in screen coordinates.
class IBehaviour {
  public:
    virtual ~IBehaviour() = default;
    /// Takes control of the thing and starts moving it.
    virtual void startBehaviour(Thing& thing) = 0;
    /// The per-frame step with the slowed frame time.
    virtual void behave(double dt) = 0;
    /// Stops moving the thing and lets it go.
    virtual void finishBehaviour() = 0;
    /// The thing under control, or null (before the start, or once it is gone).
    virtual Thing* controlled() const = 0;
    /// Whether everything happens at the start, so the owner may drop the behaviour right after starting it.
    virtual bool isOnlyStart() const = 0;
};

}  // namespace game
