/*
 * Runs the game's frames in one of two loops, headless with a fixed step or in a window with
 * measured time. Both seed the random source before the host starts, treat start-up as frame 0,
 * and hand each frame's number to the driver before the host runs it. The headless loop also feeds
 * script events to the host between frames.
 */
#include "app/FrameDriver.hpp"

#include <algorithm>
#include <memory>

#include "app/Driver.hpp"
#include "app/FrameTiming.hpp"
#include "app/InputScript.hpp"
#include "app/SteadyClock.hpp"
#include "app/TempSaveDir.hpp"
#include "app/UsageError.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

namespace app {
namespace {

void apply(Driver& driver, Host& host, const ScriptEvent& event) {
    if (event.verb != ScriptEvent::Verb::Key) {
        driver.guarded([&] { host.applyEvent(event); });
        return;
    }
    // A Key event becomes a press and a release, guarded separately so that a throw in the press
    // does not swallow the release.
    ScriptEvent press = event;
    press.verb = ScriptEvent::Verb::KeyDown;
    driver.guarded([&] { host.applyEvent(press); });
    press.verb = ScriptEvent::Verb::KeyUp;
    driver.guarded([&] { host.applyEvent(press); });
}

}  // namespace

// Zero, a negative rate and NaN all fail the comparison and fall back to 60 Hz; a rate of 50 gives
// 0.02 seconds.
double windowFramePeriod(double refreshRate) {
    return 1.0 / (refreshRate > 0 ? refreshRate : kDefaultRefreshRate);
}

FrameClock& steadyClock() {
    static SteadyClock clock;
    return clock;
}

int runHeadless(const RunOptions& options, Host& host, const std::vector<ScriptEvent>& events) {
    // The driver keeps a reference to this copy, so it has to live until the end outputs are
    // written.
    RunOptions effective = options;
    std::unique_ptr<TempSaveDir> tempSave;
    if (!effective.saveDir) {
        tempSave = std::make_unique<TempSaveDir>();
        effective.saveDir = tempSave->path();
    }
    if (!effective.manufacturer) effective.manufacturer = "headless";
    eng::seedRandom(effective.seed.value_or(1));

    Driver driver(effective, host);
    const long last = effective.frames.value_or(kUntilQuitFrames);
    const double dt = effective.dt;
    std::size_t next = 0;
    auto applyGap = [&](long gap) {
        // Events are taken in list order, so they must be sorted by time. With dt 0.1, an event at
        // 0.25 has gap 2 and is applied after frame 2, before frame 3.
        while (next < events.size() && gapOf(events[next].time, dt) <= gap)
            apply(driver, host, events[next++]);
    };

    driver.beginFrame(0);
    driver.guarded([&] { host.start(effective); });
    driver.frameOutputs(0.0);
    applyGap(0);
    bool quit = driver.quit();
    for (long n = 1; n <= last && !quit; ++n) {
        driver.beginFrame(n);
        driver.guarded([&] { host.frame(dt); });
        driver.frameOutputs(timeAfter(n, dt));
        quit = driver.quit();
        // A quit during the frame skips the events of its gap; the second query catches a quit
        // those events caused.
        if (quit) break;
        applyGap(n);
        quit = driver.quit();
    }
    if (!quit && !effective.frames) eng::log::engine("finger: stopped after the headless frame limit");
    driver.endOutputs(timeAfter(driver.frame(), dt));
    return driver.exitCode();
}

int runHeadless(const RunOptions& options, Host& host) {
    std::vector<ScriptEvent> events;
    try {
        if (options.input) events = loadScript(*options.input);
    } catch (const UsageError& e) {
        eng::log::engine(std::string("finger: ") + e.what());
        return 2;
    }
    return runHeadless(options, host, events);
}

int runWindow(const RunOptions& options, Host& host, FrameClock& clock) {
    if (options.seed)
        eng::seedRandom(*options.seed);
    else
        eng::seedRandom(static_cast<std::uint64_t>(clock.now() * 1e6));

    Driver driver(options, host);
    driver.beginFrame(0);
    driver.guarded([&] { host.start(options); });
    driver.frameOutputs(0.0);
    double time = 0;
    // Read after start-up, so that loading time does not count towards the first step.
    double before = clock.now();
    bool quit = driver.quit();
    for (long n = 1; !quit && (!options.frames || n <= *options.frames); ++n) {
        double now = clock.now();
        // Asked each frame: the window may move to another display.
        const double period = windowFramePeriod(host.displayRefreshRate());
        // At 60 Hz the period is about 16.7 ms: after 10 ms the loop sleeps about 6.7 ms, after 15
        // ms it goes straight on.
        if (now - before < period - kWindowPacingSlack) {
            clock.sleepFor(period - (now - before));
            now = clock.now();
        }
        const double dt = std::min(now - before, kWindowMaxDt);
        // The uncapped reading is kept, so the excess of a stall is dropped: a 0.5 second stall
        // advances the game by 0.1 and is not made up later.
        before = now;
        time += dt;
        driver.beginFrame(n);
        driver.guarded([&] { host.frame(dt); });
        driver.frameOutputs(time);
        quit = driver.quit();
    }
    driver.endOutputs(time);
    return driver.exitCode();
}

}  // namespace app
