#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Tween.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/SignalGuard.hpp"
#include "engine/device/DeviceEvent.hpp"
#include "engine/device/LocalTime.hpp"
#include "engine/framework/State.hpp"

namespace eng {
class OverlayImage;
}

namespace game {

class Session;

/// Base of every screen state: device keys and lifecycle turned into hooks, the Space screenshot, a line of
/// tweens that start one per frame, and the hand-over to the next screen.
class App : public eng::State {
  public:
    /// One queued tween: started on the game clock once the line count passes its start time.
    struct TweenInLine {
        double startTime = 0;
        const void* object = nullptr;
        double tweenTime = 0;
        std::function<void(eng::Tween&)> properties;
    };

    /// One screenshot dialog, as the runner reports it.
    struct DialogRecord {
        /// From 1, in the order the dialogs opened.
        int id = 0;
        std::string title;
        std::string proposed;
        std::string result;  // written, exists, cancel, error, failed (or empty while open)
    };

    App() = default;
    ~App() override;

    /// Set-up when the screen becomes current: an empty tween line and the key and lifecycle listeners.
    virtual void initialize();
    /// Hands over to `next`: listeners off, game clock purged, `next` made current (at the end of the frame).
    virtual void changeState(std::shared_ptr<App> next);
    virtual void onBackKeyPressed();
    /// The device menu key.
    virtual void onSearchKeyPressed();
    /// Focus lost or the application exiting.
    virtual void onDeactivateApp();
    virtual void onActivateApp();

    void update(double timeDelta) override;

    /// Queues a tween of `object` over `tweenTime` seconds; `properties` sets its targets and transition.
    void addTweenToLine(double startTime, const void* object, double tweenTime,
                        std::function<void(eng::Tween&)> properties);
    /// Seconds counted by the tween line.
    double lineCount() const { return lineCount_; }
    std::size_t tweensInLine() const { return line_.size(); }

    /// The proposed screenshot file for a local time: "screens/D-M-Y_h.m.s.png" (month from 0, no leading
    /// zeros).
    static std::string screenshotName(const eng::LocalTime& t);
    /// Whether a key is held (accepted press not yet released).
    static bool isKeyPressed(int keyCode);
    /// Each screenshot dialog as it opens (no result yet) and again once it has its result.
    static eng::Signal<const DialogRecord&>& dialogSignal();
    /// After each shown frame: turns a served screenshot request into the pending PNG and opens the dialog.
    static void afterFrame();
    /// Starts what the screens share (keys held, screenshots, letterbox bars) in the session, which owns it.
    static void startIn(Session& session);

    /// Builds the two letterbox bars once a run, on the sides the picture leaves free (none when it fills the
    /// device).
    void formBlackBordersOverrider();
    /// Puts the built bars on the bars layer and fades them in over `timeToAppear` s on the game clock; once
    /// a run.
    void overrideBlackBorders(double timeToAppear);
    /// The bars (null until built), first then second.
    static const std::shared_ptr<eng::OverlayImage>& blackBar(int index);

  protected:
    void init() final;
    void leave() override;

  private:
    void onKeyDown(const eng::DeviceEvent& event);
    void onKeyUp(const eng::DeviceEvent& event);
    void screenshot();
    void removeListeners();

    std::deque<TweenInLine> line_;
    double lineCount_ = 0;
    bool firstFrame_ = true;
    // The runtime's key and lifecycle listeners are bound to this: none outlives the screen.
    eng::SignalGuard listeners_;
    bool listening_ = false;
};

}  // namespace game
