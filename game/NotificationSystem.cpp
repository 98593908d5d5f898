/*
 * Shows one text at a time on a bar over the native stage, and hides or animates it from a single
 * timer. All state sits in a BarState held by a session slot, so startIn has to run before the
 * other calls. A notice is first dispatched to the listeners; then the window is made on demand,
 * the shared timer is set anew, and hide or animate is attached to its tick. Nothing changes on
 * the bar by itself afterwards unless update keeps advancing that timer.
 */
#include "game/NotificationSystem.hpp"

#include <optional>

#include "engine/core/Log.hpp"
#include "engine/device/OverlayLayer.hpp"
#include "engine/device/OverlayStage.hpp"
#include "engine/device/OverlayText.hpp"
#include "engine/device/Timer.hpp"
#include "game/Platform.hpp"
#include "game/Session.hpp"

namespace game {

namespace {

struct BarState {
    std::shared_ptr<NotificationWindow> window;
    std::shared_ptr<eng::Timer> timer;
    // Ids of the handlers on the timer's tick. At most one of the two is set, since restartTimer
    // clears both before a notice adds its own.
    std::optional<eng::Signal<>::Id> animation;
    std::optional<eng::Signal<>::Id> hiding;
    std::string loadingMsg;
    std::string loadingAnimationText{NotificationSystem::LOADING_FRAMES[0]};
    std::size_t frame = 0;
    eng::Signal<const NotificationSystem::Notice&> posted;

    // The bar lies on the host's overlay, which outlives the session.
    ~BarState() {
        if (window) window->removeFromParent();
    }
};

ServiceSlot<BarState> slot("NotificationSystem");

BarState& bar() {
    return slot.get();
}

void record(const NotificationSystem::Notice& notice) {
    bar().posted.dispatch(notice);
}

void hide() {
    auto& s = bar();
    if (s.timer) s.timer->stop();
    if (s.window) s.window->setVisible(false);
}

void animate() {
    auto& s = bar();
    // With six frames, index 5 wraps to 0. A loading notice starts at frame 0 with the bare
    // message, so the first tick shows frame 1, "|-  |", half a second later.
    s.frame = (s.frame + 1) % NotificationSystem::LOADING_FRAMES.size();
    s.loadingAnimationText = std::string(NotificationSystem::LOADING_FRAMES[s.frame]);
    if (s.window) s.window->setText(s.loadingMsg + "\n" + s.loadingAnimationText);
}

}  // namespace

bool NotificationSystem::ensureWindow() {
    auto& s = bar();
    auto* stage = Platform::get().nativeStage;
    if (!stage) {
        eng::log::debug("[NotificationSystem], there is no native stage for the notifications window");
        return false;
    }
    if (!s.window) {
        s.window = std::make_shared<NotificationWindow>();
        // Hidden until the caller has set its text, so an empty bar is not shown.
        s.window->setVisible(false);
        // Above the letterbox bars; on the stage itself when the application made no layers.
        if (auto* front = Platform::get().frontLayer) {
            front->add(s.window);
        } else {
            stage->add(s.window);
        }
    }
    return true;
}

void NotificationSystem::restartTimer(double delay, int repeatCount) {
    auto& s = bar();
    // A new timer takes both values in its constructor and has no handlers to detach yet.
    if (!s.timer) {
        s.timer = std::make_shared<eng::Timer>(delay, repeatCount);
        return;
    }
    // One timer for both kinds: whatever the last notice attached no longer counts.
    if (s.animation) s.timer->tick.remove(*s.animation);
    if (s.hiding) s.timer->tick.remove(*s.hiding);
    s.animation.reset();
    s.hiding.reset();
    s.timer->reset();
    s.timer->setDelay(delay);
    s.timer->setRepeatCount(repeatCount);
}

void NotificationSystem::notify(const std::string& msg, double time) {
    // Recorded before the stage check, so listeners hear of the notice even when there is no stage
    // to show it on.
    record({msg, time, false});
    if (!ensureWindow()) return;
    auto& s = bar();
    restartTimer(time, 1);
    s.window->setText(msg);
    s.window->setVisible(true);
    s.hiding = s.timer->tick.add(hide);
    s.timer->start();
}

void NotificationSystem::notifyLoading(const std::string& msg) {
    record({msg, 0, true});
    auto& s = bar();
    // Stored before the stage check too; animate builds each later text from it.
    s.loadingMsg = msg;
    if (!ensureWindow()) return;
    restartTimer(LOADING_STEP, 0);
    s.frame = 0;
    s.loadingAnimationText = std::string(LOADING_FRAMES[0]);
    s.window->setText(msg);
    s.window->setVisible(true);
    s.animation = s.timer->tick.add(animate);
    s.timer->start();
}

void NotificationSystem::update(double dt) {
    // Held here: a handler may replace the timer's handlers while it fires.
    if (auto timer = bar().timer) timer->advance(dt);
}

NotificationWindow* NotificationSystem::window() {
    return bar().window.get();
}

bool NotificationSystem::showing() {
    const auto& w = bar().window;
    return w && w->visible();
}

const std::string& NotificationSystem::loadingMsg() {
    return bar().loadingMsg;
}

const std::string& NotificationSystem::loadingAnimationText() {
    return bar().loadingAnimationText;
}

eng::Signal<const NotificationSystem::Notice&>& NotificationSystem::posted() {
    return bar().posted;
}

void NotificationSystem::startIn(Session& session) {
    session.start(slot, std::make_unique<BarState>());
}

}  // namespace game
