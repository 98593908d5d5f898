#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/display/Point.hpp"
#include "engine/ui/TouchRouter.hpp"

namespace eng {
class DisplayObject;
class InputActions;
}  // namespace eng

namespace game {

class Session;

/// The touch layer: listens to the touches of one display object (the stage), hands their position to a
/// callback and reports "touchInit", "touchFinish" and "tap" to the engine's input.
class ExtendedScreenTouch final {
  public:
    static constexpr std::string_view inputName = "ExtendedScreenTouch";
    /// A touch that ends less than this after it began is a tap.
    static constexpr double TAP_TIME = 0.175;
    static constexpr std::int64_t TAP_TIME_MS = 175;
    static constexpr std::string_view tapAction = "tap";
    static constexpr std::string_view initTouchAction = "touchInit";
    static constexpr std::string_view finishTouchAction = "touchFinish";

    ExtendedScreenTouch(eng::TouchRouter& router, eng::InputActions& input);
    ~ExtendedScreenTouch();
    ExtendedScreenTouch(const ExtendedScreenTouch&) = delete;
    ExtendedScreenTouch& operator=(const ExtendedScreenTouch&) = delete;

    /// The application's one touch layer (Main.inputTouch), made at start-up; null until then.
    static std::shared_ptr<ExtendedScreenTouch>& mainInputTouch();
    /// Starts the session's slot of the touch layer, which the session owns.
    static void startIn(Session& session);

    eng::DisplayObject* touchTarget() const { return target_; }
    /// Moves the listener to the new target; the same target changes nothing.
    void setTouchTarget(eng::DisplayObject* target);
    /// Receives the touch position (stage coordinates) at every handled event.
    std::function<void(eng::Point)> positionCallback;
    /// Timestamp in seconds of the last touch that began.
    double tapTime = 0;

    /// One touch event reaching the target: the position, the actions, and the event stopped.
    void handleTouch(eng::TouchEvent& event);
    /// Removes the listener and forgets the target.
    void destroy();

  private:
    eng::TouchRouter* router_;
    eng::InputActions* input_;
    eng::DisplayObject* target_ = nullptr;
    eng::TouchRouter::Id listener_ = 0;
    // Touch times are whole milliseconds, so the tap boundary is exact.
    std::int64_t tapTimeMs_ = 0;
};

}  // namespace game
