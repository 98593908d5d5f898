#pragma once

namespace game {

/// What a guest of a hideout offers: the hideout places it, takes it out of play and brings it back.
class IHideable {
  public:
    virtual ~IHideable() = default;
    virtual void hideableSetX(double x) = 0;
    virtual void hideableSetY(double y) = 0;
    /// Whether the guest may be taken (it is not killed).
    virtual bool isValidForHide() const = 0;
    /// Out of play: no collisions, no updates, invisible.
    virtual void startHiding() = 0;
    /// Back into play.
    virtual void stopHiding() = 0;
    virtual void die(bool reward) = 0;
};

}  // namespace game
