#pragma once

namespace game {

class VolleyBall;

/// What a volleyball meets when it comes back: the crab, or the stand-in that waits for it above the floating
/// cockpit.
class IVolleyballReceiver {
  public:
    virtual ~IVolleyballReceiver() = default;
    /// True when the ball is used up (it then explodes), false when it was sent out again.
    virtual bool receive(VolleyBall& ball) = 0;
};

}  // namespace game
