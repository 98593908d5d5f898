#pragma once

#include <memory>

#include "engine/core/Ref.hpp"
#include "engine/core/SignalGuard.hpp"
#include "engine/display/Point.hpp"

namespace eng {
class DisplayObject;
class Engine;
class TouchRouter;
}  // namespace eng

namespace game {

class ExtendedScreenTouch;
class Finger;

/// Drives the avatar from the touch layer: positions at every touch event, and once per gameplay frame the
/// three checks: enter, leave, tap.
class PlayerController final {
  public:
    /// Makes the application's touch layer when it is still missing, points it at the stage and takes its
    /// positions for the avatar.
    PlayerController(eng::Engine& engine, eng::TouchRouter& router, eng::DisplayObject& stage,
                     const std::shared_ptr<Finger>& finger);
    ~PlayerController();
    PlayerController(const PlayerController&) = delete;
    PlayerController& operator=(const PlayerController&) = delete;

    /// The three checks, in order: a touch began and did not end: enter; a touch ended: leave; a tap: tap.
    void update(double timeDelta);
    /// Copies the point into the avatar's screenPos.
    void setPawnPosition(eng::Point pos);
    void onTouch();
    void onUntouch();
    void onTap();

    Finger* pawn() const { return pawn_.get(); }

  private:
    eng::Engine* engine_;
    eng::Ref<Finger> pawn_;
    // The touch layer outlives the controller: its callback reaches us only while this lives.
    eng::SignalGuard guard_;
};

}  // namespace game
