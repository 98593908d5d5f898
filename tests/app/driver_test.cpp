/*
 * Tests the loops that drive a Host: runHeadless with its fixed step, runWindow paced by a clock,
 * and run, which checks arguments and script first and gives the exit code. FakeHost notes calls
 * together with the frame count, so a case can compare their exact order, and its hooks let a case
 * log, throw or move time in the middle of a run. Written dumps are read back and compared as
 * text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/FrameDriver.hpp"
#include "app/InputScript.hpp"
#include "app/NullHost.hpp"
#include "app/Runner.hpp"
#include "app/StateDump.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

namespace fs = std::filesystem;
using Calls = std::vector<std::string>;

/// Records every call the driver makes; hooks let a case log, throw or quit at chosen points.
class FakeHost final : public app::Host {
  public:
    void start(const app::RunOptions& options) override {
        started = options;
        calls.push_back("start");
        if (onStart) onStart();
    }
    void applyEvent(const app::ScriptEvent& e) override {
        calls.push_back(std::string("event ") + app::ScriptEvent::verbName(e.verb) + "@" +
                        std::to_string(frames));
        if (onEvent) onEvent(e);
    }
    void frame(double dt) override {
        // Counted before the hook runs, so onFrame gets the number of the frame in progress, and
        // an event sent between frames 1 and 2 is noted as @1.
        ++frames;
        lastDt = dt;
        calls.push_back("frame " + std::to_string(frames));
        if (onFrame) onFrame(frames);
    }
    void screenshot(const std::string& path) override {
        calls.push_back("shot " + fs::path(path).filename().string() + "@" + std::to_string(frames));
    }
    // With quitAt at 0 the game never asks to quit; once the frame is reached the answer stays
    // true.
    bool quitRequested() const override { return quitAt > 0 && frames >= quitAt; }
    double displayRefreshRate() const override { return refreshRate; }
    app::Json screen() const override { return "MainMenu"; }
    // Carries the frame count, so a dump's input field shows after which frame it was taken.
    app::Json input() const override { return app::Json().set("tap", frames); }

    Calls calls;
    int frames = 0;
    int quitAt = 0;
    double refreshRate = 0;
    double lastDt = 0;
    app::RunOptions started;
    std::function<void()> onStart;
    std::function<void(const app::ScriptEvent&)> onEvent;
    std::function<void(int)> onFrame;
};

class Driver : public testsupport::RunFixture {
  protected:
    Driver() : RunFixture("app-test") {}
    void SetUp() override {
        eng::log::setEcho(false);
        eng::log::setEngineEcho(false);
        RunFixture::SetUp();
    }
    // The echo switches outlive the fixture, so they are turned on again for the tests that
    // follow.
    void TearDown() override {
        RunFixture::TearDown();
        eng::log::setEcho(true);
        eng::log::setEngineEcho(true);
    }
    // Puts the case's arguments after the headless switch and the fixture's folder, so that a run
    // saves there and not in a folder of its own.
    app::RunOptions options(const std::vector<std::string>& args) const {
        std::vector<std::string> all = {"--headless", "--save-dir", dir.string()};
        all.insert(all.end(), args.begin(), args.end());
        return app::parseOptions(all);
    }

    FakeHost host;
};

TEST_F(Driver, EventsGoInTheGapAfterTheirFrameAndOutputsFollowTheirFrame) {
    // At 0.015625 s a step, 0.03125 is exactly the end of frame 2, while 0.02 lies between the
    // ends of frames 1 and 2 and so goes after frame 1. The lines are not in time order, but the
    // calls expected below are.
    const auto events = app::parseScript(
        "0.03125 up\n"     // gap after frame 2
        "0 exit\n"         // before frame 1
        "0.02 key back\n"  // gap after frame 1: press and release
        "9 win\n");        // beyond the run
    const auto o =
        options({"--frames", "3", "--shot", "1:one.png", "--dump", "0:zero.json", "--dump", "2:two.json",
                 "--shot", "2:two.png", "--screenshot", path("end.png"), "--state", path("end.json")});
    auto opts = o;
    // Dumps are really written, so their paths must lead into the fixture's folder. The fake host
    // only notes a screenshot's file name, so a bare name is enough there.
    for (auto& d : opts.dumps) d.path = path(d.path);
    EXPECT_EQ(app::runHeadless(opts, host, events), 0);
    EXPECT_EQ(host.calls,
              (Calls{"start", "event exit@0", "frame 1", "shot one.png@1", "event keydown@1", "event keyup@1",
                     "frame 2", "shot two.png@2", "event up@2", "frame 3", "shot end.png@3"}));
    EXPECT_EQ(host.lastDt, 0.015625);
    EXPECT_NE(read(path("zero.json")).find(R"({"frame":0,"time":0,"screen":"MainMenu")"), std::string::npos);
    EXPECT_NE(read(path("two.json")).find(R"({"frame":2,"time":0.03125,)"), std::string::npos);
    EXPECT_NE(read(path("two.json")).find(R"("input":{"tap":2})"), std::string::npos);
    EXPECT_NE(read(path("end.json")).find(R"({"frame":3,"time":0.046875,)"), std::string::npos);
}

TEST_F(Driver, DumpFieldsComeInTheirOrder) {
    const std::string text = app::buildDump(7, 0.5, host, {}).dump();
    std::size_t at = 0;
    // Each search starts at the previous match, so a field that stands before its predecessor is
    // not found. The full comparison below also fixes which empty fields are null and which are
    // [].
    for (const char* field : app::kDumpFields) {
        const auto found = text.find("\"" + std::string(field) + "\":", at);
        ASSERT_NE(found, std::string::npos) << field;
        at = found;
    }
    EXPECT_EQ(text,
              R"({"frame":7,"time":0.5,"screen":"MainMenu","game":null,"hud":null,"ui":[],"audio":null,)"
              R"("store":null,"report":null,"http":[],"service":null,"notices":[],"dialogs":[],)"
              R"("input":{"tap":0},"log":[]})");
}

TEST_F(Driver, LogLinesCarryTheFrameJustCompletedAndErrorsAreLogged) {
    host.onStart = [] { eng::log::debug("Database loaded"); };
    host.onFrame = [](int n) {
        if (n == 2) throw std::runtime_error("Error: boom");
        if (n == 3) eng::log::debug("tab\there");
    };
    host.onEvent = [](const app::ScriptEvent&) { eng::log::debug("event seen"); };
    auto o = options({"--frames", "4", "--state", path("end.json")});
    // The event at 0.05 falls between the end of frame 3 at 0.046875 and that of frame 4 at
    // 0.0625, so its line carries 3, like the line logged inside frame 3. Start-up's line carries
    // 0.
    EXPECT_EQ(app::runHeadless(o, host, app::parseScript("0.05 damage\n")), 0);
    EXPECT_EQ(host.frames, 4);  // the run went on after the error
    // In this raw string the tab is a backslash and a t: the dump has to escape the real tab that
    // the hook logged.
    EXPECT_NE(
        read(path("end.json"))
            .find(R"("log":[[0,"Database loaded"],[2,"Error: boom"],[3,"tab\there"],[3,"event seen"]]})"),
        std::string::npos)
        << read(path("end.json"));
}

TEST_F(Driver, GameQuittingEndsTheRunWithItsEndDumps) {
    host.quitAt = 5;
    auto o = options({"--frames", "100", "--dump", "5:" + path("five.json"), "--state", path("end.json"),
                      "--screenshot", "end.png"});
    // 5 steps of 0.015625 s make 0.078125, so the first event is due in the gap right after the
    // frame in which the game quits. It must not reach the host, although the dump of that same
    // frame is still written.
    EXPECT_EQ(app::runHeadless(o, host, app::parseScript("0.078125 win\n1 win\n")), 0);
    EXPECT_EQ(host.frames, 5);
    EXPECT_EQ(host.calls.back(), "shot end.png@5");
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "event win@5"), 0);  // the game is gone
    EXPECT_TRUE(fs::exists(path("five.json")));
    EXPECT_NE(read(path("end.json")).find(R"({"frame":5,"time":0.078125,)"), std::string::npos);
}

TEST_F(Driver, WithoutFramesARunLastsUntilTheGameQuits) {
    host.quitAt = 300;
    // No frame count is given, so quitAt is what ends this loop.
    EXPECT_EQ(app::runHeadless(options({}), host, {}), 0);
    EXPECT_EQ(host.frames, 300);
}

TEST_F(Driver, ZeroFramesRunsStartUpOnly) {
    // An event at time 0 belongs before frame 1, so it is sent even when no frame follows, and the
    // end dump is still written.
    EXPECT_EQ(app::runHeadless(options({"--frames", "0", "--state", path("end.json")}), host,
                               app::parseScript("0 win\n")),
              0);
    EXPECT_EQ(host.calls, (Calls{"start", "event win@0"}));
    EXPECT_NE(read(path("end.json")).find(R"({"frame":0,"time":0,)"), std::string::npos);
}

TEST_F(Driver, UnwritableDumpGivesExitCodeOne) {
    // The folders in this path do not exist, so the write fails. The frame count below shows that
    // the run itself was completed.
    auto o = options({"--frames", "1", "--state", path("missing/folder/end.json")});
    EXPECT_EQ(app::runHeadless(o, host, {}), 1);
    EXPECT_EQ(host.frames, 1);
}

TEST_F(Driver, HeadlessDefaultsASeededSourceAFreshSaveFolderAndTheManufacturer) {
    std::string saveDir;
    bool existed = false;
    double first = 0;
    // The folder has to be looked at during start-up, because it is gone once runHeadless returns.
    // The number drawn here also shows that the source is seeded before the host starts.
    host.onStart = [&] {
        saveDir = host.started.saveDir.value_or("");
        existed = fs::is_directory(saveDir);
        first = eng::random01();
    };
    EXPECT_EQ(app::runHeadless(app::parseOptions({"--headless", "--frames", "1", "--seed", "42"}), host, {}),
              0);
    EXPECT_TRUE(existed);
    EXPECT_FALSE(fs::exists(saveDir));  // removed after the run
    EXPECT_EQ(host.started.manufacturer, "headless");
    // Seeding again with the same number must repeat the value that start-up drew.
    eng::seedRandom(42);
    EXPECT_EQ(first, eng::random01());

    FakeHost other;
    other.onStart = [&] { first = eng::random01(); };
    app::runHeadless(options({"--frames", "0"}), other, {});
    eng::seedRandom(1);
    EXPECT_EQ(first, eng::random01());               // no --seed: seed 1
    EXPECT_EQ(other.started.saveDir, dir.string());  // a given folder is used and kept
    EXPECT_TRUE(fs::is_directory(dir));
}

/// Time that moves only by the frames' work and the loop's waits.
class FakeClock final : public app::FrameClock {
  public:
    double now() override { return t; }
    void sleepFor(double seconds) override {
        slept += seconds;
        t += seconds;
    }
    // Starts away from 0, so a loop that took the reading itself for elapsed time would give a
    // wrong first step.
    double t = 100;
    double slept = 0;
};

TEST_F(Driver, WindowLoopStepsByElapsedTimeCappedAndPaced) {
    FakeClock clock;
    const std::vector<double> work = {0.02, 5.0, 0.001, 0};
    std::vector<double> dts;
    host.onFrame = [&](int n) {
        dts.push_back(host.lastDt);
        // The step is noted before the work passes, so the work of frame n shows in the step of
        // frame n + 1: 0.02 in dts[1], 5.0 cut to the cap in dts[2], and 0.001 stretched by
        // waiting to the shortest period in dts[3].
        clock.t += work[static_cast<std::size_t>(n - 1)];
    };
    const auto o =
        app::parseOptions({"--windowed", "--frames", "4", "--seed", "1", "--state", path("end.json")});
    EXPECT_EQ(app::runWindow(o, host, clock), 0);
    ASSERT_EQ(dts.size(), 4u);
    EXPECT_NEAR(dts[0], app::kWindowMinPeriod, 1e-9);  // no time passed yet: the loop waited
    EXPECT_NEAR(dts[1], 0.02, 1e-9);
    EXPECT_EQ(dts[2], app::kWindowMaxDt);  // a stall is not one huge step
    EXPECT_NEAR(dts[3], app::kWindowMinPeriod, 1e-9);
    EXPECT_NE(read(path("end.json")).find(R"({"frame":4,)"), std::string::npos);
}

TEST_F(Driver, WindowLoopKeepsToTheDisplayRefreshAndLeavesVsyncPacedFramesAlone) {
    struct Case {
        double refresh;  // what the host reports
        double work;     // seconds each frame takes, presenting included
        double period;   // seconds between frame starts
        bool sleeps;
    };
    // The third frame is 0.5 ms shorter than a 60 Hz period and must still cause no sleep, so the
    // loop has to accept a small shortfall. The fourth is longer than the period and leaves
    // nothing to wait for.
    const Case cases[] = {
        {0, 0.001, 1.0 / 60, true},     // unknown: 60 Hz
        {144, 0.001, 1.0 / 144, true},  // a fast display
        {60, 1.0 / 60 - 0.0005, 1.0 / 60 - 0.0005,
         false},                  // presenting waited for the display: no sleep on top
        {60, 0.03, 0.03, false},  // too slow for the display: as fast as it goes
    };
    for (const Case& c : cases) {
        FakeHost paced;
        paced.refreshRate = c.refresh;
        FakeClock clock;
        std::vector<double> dts;
        double sleptAtFirst = 0;  // before frame 1 no time has passed: that wait is always there
        paced.onFrame = [&](int n) {
            dts.push_back(paced.lastDt);
            if (n == 1) sleptAtFirst = clock.slept;
            clock.t += c.work;
        };
        EXPECT_EQ(
            app::runWindow(app::parseOptions({"--windowed", "--frames", "6", "--seed", "1"}), paced, clock),
            0);
        ASSERT_EQ(dts.size(), 6u);
        // Starts at 1 because dts[0] holds the wait before the first frame and not the case's
        // work.
        for (std::size_t i = 1; i < dts.size(); ++i)
            EXPECT_NEAR(dts[i], c.period, 1e-9) << c.refresh << " Hz, frame " << i + 1;
        // Compared with the sleep noted in frame 1, so only waits after that frame count.
        EXPECT_EQ(clock.slept > sleptAtFirst, c.sleeps) << c.refresh << " Hz";
    }
}

TEST_F(Driver, WindowLoopStopsWhenTheGameQuits) {
    host.quitAt = 2;
    FakeClock clock;
    EXPECT_EQ(app::runWindow(app::parseOptions({}), host, clock), 0);
    EXPECT_EQ(host.frames, 2);
}

TEST_F(Driver, RunGivesExitCodesAndChecksEverythingBeforeStartUp) {
    int made = 0;
    // Counts the hosts made: still 0 after the five refused runs, which shows that options and
    // script are checked before a host exists.
    const app::HostFactory factory = [&](const app::RunOptions&) {
        ++made;
        return std::make_unique<FakeHost>();
    };
    // The first line is the same as in the good script, so the refusal has to come from the
    // second. Each temporary stream closes at the end of its statement, so the files are complete
    // before run reads them.
    std::ofstream(path("bad.txt")) << "0 down 1 2\n1.5 jump\n";
    std::ofstream(path("good.txt")) << "0 down 1 2\n";
    EXPECT_EQ(app::run({"--headless", "--frames", "x"}, factory), 2);
    EXPECT_EQ(app::run({"--nonsense"}, factory), 2);
    EXPECT_EQ(app::run({"--headless", "--input", path("bad.txt")}, factory), 2);
    EXPECT_EQ(app::run({"--headless", "--input", path("none.txt")}, factory), 2);
    EXPECT_EQ(app::run({"--headless", "--input", dir.string()}, factory), 2) << "a folder is no script";
    EXPECT_EQ(made, 0);
    EXPECT_EQ(app::run({"--headless", "--frames", "2", "--input", path("good.txt")}, factory), 0);
    EXPECT_EQ(made, 1);
}

TEST_F(Driver, NullHostRunWritesTheDump) {
    eng::log::debug("before the run");  // not part of the run's log
    auto nullHost = [](const app::RunOptions&) { return std::make_unique<app::NullHost>(); };
    EXPECT_EQ(app::run({"--headless", "--frames", "64", "--state", path("out.json")}, nullHost), 0);
    // 64 steps of 0.015625 s make exactly 1, so the time has no fraction. The whole file is
    // compared, so an added field or a lost final newline fails here too.
    EXPECT_EQ(
        read(path("out.json")),
        R"({"frame":64,"time":1,"screen":null,"game":null,"hud":null,"ui":[],"audio":null,"store":null,)"
        R"("report":null,"http":[],"service":null,"notices":[],"dialogs":[],"input":null,"log":[]})"
        "\n");
}

}  // namespace
