#include "app/FrameDriver.hpp"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <thread>

#include "app/FrameTiming.hpp"
#include "app/InputScript.hpp"
#include "app/LogRecorder.hpp"
#include "app/StateDump.hpp"
#include "app/UsageError.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

namespace app {
namespace {

class SteadyClock final : public FrameClock {
  public:
    double now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void sleepFor(double seconds) override {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
};

/// A save folder made for one run and removed after it.
class TempSaveDir final {
  public:
    TempSaveDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "finger-save-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
        else
            eng::log::engine("finger: cannot make a temporary save folder");
    }
    ~TempSaveDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempSaveDir(const TempSaveDir&) = delete;
    TempSaveDir& operator=(const TempSaveDir&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

/// What both loops share: the log, the per-frame and end outputs, and errors turned into debug lines.
class Driver final {
  public:
    Driver(const RunOptions& options, Host& host) : options_(options), host_(host) {}

    template <typename F>
    void guarded(F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            eng::log::debug(e.what());
        }
    }

    void beginFrame(long n) {
        frame_ = n;
        log_.setFrame(n);
    }

    void frameOutputs(double time) {
        for (const auto& shot : options_.shots)
            if (shot.frame == frame_) writeShot(shot.path);
        for (const auto& dump : options_.dumps)
            if (dump.frame == frame_) writeDump(dump.path, time);
    }

    void endOutputs(double time) {
        if (options_.screenshot) writeShot(*options_.screenshot);
        if (options_.state) writeDump(*options_.state, time);
    }

    bool quit() const {
        try {
            return host_.quitRequested();
        } catch (const std::exception& e) {
            eng::log::debug(e.what());
            return false;
        }
    }

    long frame() const { return frame_; }
    int exitCode() const { return failed_ ? 1 : 0; }

  private:
    // A picture that cannot be written fails the run as a dump does (a missing folder, a full disk).
    void writeShot(const std::string& path) {
        try {
            host_.screenshot(path);
        } catch (const std::exception& e) {
            eng::log::engine(std::string("finger: cannot write the screenshot ") + path + " (" + e.what() +
                             ")");
            failed_ = true;
        }
    }

    void writeDump(const std::string& path, double time) {
        Json dump;
        try {
            dump = buildDump(frame_, time, host_.dumps(), log_.lines());
        } catch (const std::exception& e) {
            eng::log::debug(e.what());
            dump = buildDump(frame_, time, DumpProvider(), log_.lines());
        }
        if (!writeJsonFile(path, dump)) {
            eng::log::engine("finger: cannot write the state dump " + path);
            failed_ = true;
        }
    }

    const RunOptions& options_;
    Host& host_;
    LogRecorder log_;
    long frame_ = 0;
    bool failed_ = false;
};

void apply(Driver& driver, Host& host, const ScriptEvent& event) {
    if (event.verb != ScriptEvent::Verb::Key) {
        driver.guarded([&] { host.applyEvent(event); });
        return;
    }
    ScriptEvent press = event;
    press.verb = ScriptEvent::Verb::KeyDown;
    driver.guarded([&] { host.applyEvent(press); });
    press.verb = ScriptEvent::Verb::KeyUp;
    driver.guarded([&] { host.applyEvent(press); });
}

}  // namespace

double windowFramePeriod(double refreshRate) {
    return 1.0 / (refreshRate > 0 ? refreshRate : kDefaultRefreshRate);
}

FrameClock& steadyClock() {
    static SteadyClock clock;
    return clock;
}

int runHeadless(const RunOptions& options, Host& host, const std::vector<ScriptEvent>& events) {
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
    double before = clock.now();
    bool quit = driver.quit();
    for (long n = 1; !quit && (!options.frames || n <= *options.frames); ++n) {
        double now = clock.now();
        // Asked each frame: the window may move to another display.
        const double period = windowFramePeriod(host.displayRefreshRate());
        if (now - before < period - kWindowPacingSlack) {
            clock.sleepFor(period - (now - before));
            now = clock.now();
        }
        const double dt = std::min(now - before, kWindowMaxDt);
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
