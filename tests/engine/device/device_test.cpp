/*
 * Checks the device layer from outside: SDL event translation, runtime signals, URL opening,
 * timers, creation of new files and save dialogs. Tests build their inputs by hand, collect what
 * callbacks deliver in local variables and compare at the end. Timers advance by the step passed
 * to update and dialog answers arrive on poll, so the order of those calls is part of what is
 * checked. Some tests change environment variables of the whole process and put them back
 * afterwards, so they must not run beside other threads that read them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/device/DesktopSaveDialog.hpp"
#include "engine/device/EventTranslator.hpp"
#include "engine/device/NewFile.hpp"
#include "engine/device/Runtime.hpp"
#include "engine/device/SaveDialog.hpp"
#include "engine/device/ScriptedSaveDialog.hpp"
#include "engine/device/Timers.hpp"
#include "engine/device/UrlOpener.hpp"
#include "tests/engine/device/TestSupport.hpp"

namespace {

using eng::DeviceEvent;
using Type = DeviceEvent::Type;

// The default repeat of 0 is a fresh press; a nonzero value is SDL's mark for a key that is held
// down.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // Window events share one type and are told apart by this second code, so both have to be set.
    e.window.event = what;
    return e;
}

// Enough for events that the type alone identifies, such as SDL_QUIT.
SDL_Event plainEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(EventTranslator, KeysCarryTheDeviceCodes) {
    struct Case {
        SDL_Keycode sym;
        int code;
    };
    // F1 shares its code with the AC back key, and F2 with the menu and application keys, so a
    // listener cannot tell which of them was pressed.
    const std::vector<Case> cases = {
        {SDLK_AC_BACK, DeviceEvent::kBack},
        {SDLK_F1, DeviceEvent::kBack},
        {SDLK_MENU, DeviceEvent::kMenu},
        {SDLK_APPLICATION, DeviceEvent::kMenu},
        {SDLK_F2, DeviceEvent::kMenu},
        {SDLK_ESCAPE, 27},
        {SDLK_BACKSPACE, 8},
        {SDLK_SPACE, 32},
        {SDLK_a, 'a'},
        {SDLK_F3, SDLK_F3},  // other keys keep their own code
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        const auto down = eng::EventTranslator::translate(keyEvent(SDL_KEYDOWN, c.sym));
        const auto up = eng::EventTranslator::translate(keyEvent(SDL_KEYUP, c.sym));
        // Stops the test on an empty result, because dereferencing an empty optional below would
        // be undefined.
        ASSERT_TRUE(down && up);
        EXPECT_EQ(*down, (DeviceEvent{Type::KeyDown, c.code, false}));
        EXPECT_EQ(*up, (DeviceEvent{Type::KeyUp, c.code, false}));
    }
}

TEST(EventTranslator, RepeatsArriveRawAndFlagged) {
    const auto repeat = eng::EventTranslator::translate(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1));
    ASSERT_TRUE(repeat);
    EXPECT_EQ(*repeat, (DeviceEvent{Type::KeyDown, 27, true}));
    // Through the runtime: every press and repeat reaches the listeners, none is invented or dropped.
    eng::Runtime runtime;
    // Both signals write to one vector, so the order between presses and the release is checked
    // too.
    std::vector<DeviceEvent> seen;
    runtime.keyDown.add([&](const DeviceEvent& e) { seen.push_back(e); });
    runtime.keyUp.add([&](const DeviceEvent& e) { seen.push_back(e); });
    for (const auto& e : {keyEvent(SDL_KEYDOWN, SDLK_SPACE), keyEvent(SDL_KEYDOWN, SDLK_SPACE, 1),
                          keyEvent(SDL_KEYDOWN, SDLK_SPACE, 1), keyEvent(SDL_KEYUP, SDLK_SPACE)}) {
        EXPECT_TRUE(runtime.handleSdlEvent(e));
    }
    EXPECT_EQ(seen, (std::vector<DeviceEvent>{{Type::KeyDown, 32, false},
                                              {Type::KeyDown, 32, true},
                                              {Type::KeyDown, 32, true},
                                              {Type::KeyUp, 32, false}}));
}

TEST(EventTranslator, LifecycleEvents) {
    struct Case {
        SDL_Event event;
        std::optional<Type> type;
    };
    // A nullopt marks input that must give no device event at all, such as a moved window or mouse
    // motion.
    const std::vector<Case> cases = {
        {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), Type::Activate},
        {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), Type::Deactivate},
        {windowEvent(SDL_WINDOWEVENT_MOVED), std::nullopt},
        {plainEvent(SDL_APP_WILLENTERBACKGROUND), Type::Deactivate},
        {plainEvent(SDL_APP_DIDENTERFOREGROUND), Type::Activate},
        {plainEvent(SDL_APP_TERMINATING), Type::Exiting},
        {plainEvent(SDL_QUIT), Type::Exiting},
        {plainEvent(SDL_MOUSEMOTION), std::nullopt},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto got = eng::EventTranslator::translate(cases[i].event);
        // Only the type is compared. An empty result is turned into nullopt, so a missing event
        // and an unwanted one both fail, and the index names the case.
        EXPECT_EQ(got ? std::optional<Type>(got->type) : std::nullopt, cases[i].type) << i;
    }
}

TEST(Runtime, LifecycleSignalsSettingsQuitAndClock) {
    eng::Runtime runtime;
    EXPECT_EQ(runtime.manufacturer(), "Linux");
    EXPECT_FALSE(runtime.fullScreen());
    std::vector<std::string> calls;
    runtime.activate.add([&] { calls.push_back("activate"); });
    runtime.deactivate.add([&] { calls.push_back("deactivate"); });
    // Stores "late" if the quit flag already reads true while listeners run. The "exiting"
    // expected below therefore pins the order: listeners first, then the flag.
    runtime.exiting.add([&] { calls.push_back(runtime.quitRequested() ? "late" : "exiting"); });
    runtime.handle({Type::Deactivate});
    runtime.handle({Type::Activate});
    EXPECT_FALSE(runtime.quitRequested());
    runtime.handle({Type::Exiting});
    EXPECT_EQ(calls, (std::vector<std::string>{"deactivate", "activate", "exiting"}));
    EXPECT_TRUE(runtime.quitRequested());

    eng::Runtime ios(eng::Runtime::Settings{true, "iOS"});
    EXPECT_EQ(ios.manufacturer(), "iOS");
    EXPECT_TRUE(ios.fullScreen());
    const eng::LocalTime fixed{2026, 0, 5, 9, 7, 3};
    // The injected clock replaces the real time, so an exact value can be compared.
    ios.setClock([&] { return fixed; });
    EXPECT_EQ(ios.localTime(), fixed);
}

TEST(UrlOpener, OnlyHttpAndHttpsReachTheLauncherAsOneArgument) {
    devtest::LogCapture log;
    std::vector<std::vector<std::string>> launched;
    // This launcher only records its arguments and reports success, so no process is started.
    eng::UrlOpener opener([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    struct Case {
        std::string url;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"https://example.org/path?a=1&b=2", true},
        {"HTTP://Example.org", true},
        {"HtTpS://x.y/;rm -rf ~", false},  // a blank is refused
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"http://a\nb", false},
        {std::string("http://a\0b", 10), false},
        {"ftp://x", false},
        {"", false},
    };
    int refused = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(opener.open(c.url), c.opens) << c.url;
        // Adds one for each case that must be refused: 9 of the 11, which is also the number of
        // warnings expected.
        refused += !c.opens;
    }
    ASSERT_EQ(launched.size(), 2u);
    // The URL is a single argument with its ? and & unchanged, and the second one keeps its
    // capital letters.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.org/path?a=1&b=2"}));
    EXPECT_EQ(launched[1], (std::vector<std::string>{"xdg-open", "HTTP://Example.org"}));
    EXPECT_EQ(static_cast<int>(log.warnings().size()), refused);

    // A launcher that reports failure makes open return false and adds a warning of its own,
    // although the URL was acceptable.
    eng::UrlOpener failing([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(failing.open("https://example.org"));
    EXPECT_EQ(static_cast<int>(log.warnings().size()), refused + 1);
}

TEST(Timers, OneShotFiresOnceAndRepeatingEveryDelayByDt) {
    eng::Timers timers;
    // The one-shot has a repeat count of 1; the other timer gets no count and goes on firing.
    auto oneShot = timers.make(3.0, 1);
    auto repeating = timers.make(0.5);
    int shots = 0, ticks = 0, completes = 0;
    oneShot->tick.add([&] { ++shots; });
    oneShot->complete.add([&] { ++completes; });
    repeating->tick.add([&] { ++ticks; });
    oneShot->start();
    repeating->start();
    // The step of 1/64 s is exact in binary, so 256 steps add up to 4 s without rounding, and a
    // 0.5 s timer fires exactly 8 times. A step such as 0.01 could lose the last firing to
    // rounding.
    for (int frame = 0; frame < 64 * 4; ++frame) timers.update(1.0 / 64);  // 4 s
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(oneShot->running());
    EXPECT_EQ(ticks, 8);
    EXPECT_EQ(repeating->currentCount(), 8);

    // A big step covers several firings of a repeating timer.
    timers.update(1.25);
    // 1.25 s holds two whole delays of 0.5 s, so the count goes from 8 to 10 in one update.
    EXPECT_EQ(ticks, 10);
    repeating.reset();  // dropped by its owner: the hub forgets it
    timers.update(1.0);
    // The one-shot is still counted although it has finished, because its owner still holds it.
    EXPECT_EQ(timers.size(), 1u);
}

TEST(Timers, HandlersDetachAndResetRearmsWithANewDelay) {
    // The notification bar's use: one timer, handlers swapped, reset and re-armed for each notice.
    eng::Timers timers;
    auto timer = timers.make(3.0, 1);
    std::vector<std::string> fired;
    // The value that add returns is what remove needs later to detach this handler.
    auto hide = timer->tick.add([&] { fired.push_back("hide"); });
    timer->start();
    timers.update(2.0);
    timer->tick.remove(hide);
    timer->reset();
    timer->setDelay(6.0);
    timer->setRepeatCount(1);
    timer->tick.add([&] { fired.push_back("hide6"); });
    timer->start();
    // With the 2.0 s run before the reset this makes 7.9 s, more than the new delay of 6 s.
    // Silence here shows that reset cleared the time already run.
    timers.update(5.9);
    EXPECT_TRUE(fired.empty());  // the old time no longer counts
    timers.update(0.1);
    EXPECT_EQ(fired, std::vector<std::string>{"hide6"});

    // The hide6 handler stays attached through the reset and goes on adding to fired, which is no
    // longer checked from here on.
    timer->reset();
    timer->setDelay(0.5);
    // A count of 0 sets no limit, so only the handler's own stop ends the firing.
    timer->setRepeatCount(0);
    int frames = 0;
    timer->tick.add([&] {
        if (++frames == 3) timer->stop();  // a handler stopping its own timer
    });
    timer->start();
    // 10 s would hold 20 delays of 0.5 s, but the stop in the third call must end the catching up
    // inside this same update.
    timers.update(10.0);
    EXPECT_EQ(frames, 3);
    EXPECT_FALSE(timer->running());
    // Time that passes while the timer is stopped must not fire it again.
    timers.update(10.0);
    EXPECT_EQ(frames, 3);
}

// Reads the file as raw bytes. A file that cannot be opened gives an empty string, because the
// iterator is then at its end from the start.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(NewFile, CreatesFoldersNeverOverwritesAndWarnsOnFailure) {
    devtest::TempDir dir;
    devtest::LogCapture log;
    // The test does not make the "screens" folder, so write has to create it.
    const auto path = dir.path / "screens" / "5-0-2026_9.7.3.png";
    const std::vector<std::uint8_t> first = {0x89, 'P', 'N', 'G'};
    const std::vector<std::uint8_t> second = {'x'};
    EXPECT_EQ(eng::NewFile::write(path, first), eng::NewFile::Result::Written);
    EXPECT_EQ(eng::NewFile::write(path, second), eng::NewFile::Result::Exists);
    // An overwrite would have left a single x. The hex escape in the literal ends before the P,
    // which is no hex digit.
    EXPECT_EQ(readFile(path), "\x89PNG");
    EXPECT_TRUE(log.warnings().empty());  // an existing file is left alone silently

    // A folder that is a file: the write fails for every user, root included.
    const auto blocker = dir.path / "blocker";
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // next write tries to use it as a folder.
    std::ofstream(blocker) << "x";
    EXPECT_EQ(eng::NewFile::write(blocker / "a.png", first), eng::NewFile::Result::Failed);
    ASSERT_EQ(log.warnings().size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(log.warnings()[0].rfind("WARNING: could not write ", 0), 0u);
    EXPECT_NE(log.warnings()[0].find("a.png"), std::string::npos);
}

TEST(SaveDialog, ScriptedAnswersArriveOnPoll) {
    eng::ScriptedSaveDialog dialog;
    // Answers are used up in the order they were queued, one for each open.
    dialog.queue(eng::ScriptedSaveDialog::Answer::Accept, "/tmp/chosen.png");
    dialog.queue(eng::ScriptedSaveDialog::Answer::Cancel);
    dialog.queue(eng::ScriptedSaveDialog::Answer::Fail);
    std::vector<eng::SaveDialog::Selection> got;
    const auto record = [&](const eng::SaveDialog::Selection& s) { got.push_back(s); };
    dialog.open("Save As", "/desk/screens/a.png", record);
    dialog.open("Save As", "/desk/screens/b.png", record);
    // The queued Fail surfaces as an exception from open itself, while Accept and Cancel wait for
    // poll.
    EXPECT_THROW(dialog.open("Save As", "/desk/screens/c.png", record), std::runtime_error);
    EXPECT_TRUE(got.empty());
    dialog.poll();
    // One poll delivers both waiting answers, in the order of the openings; the failed opening
    // gives no selection.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0].chosen);
    EXPECT_EQ(got[0].path, "/tmp/chosen.png");
    EXPECT_FALSE(got[1].chosen);
    // The opening that threw is recorded as well, hence three.
    ASSERT_EQ(dialog.openings().size(), 3u);
    EXPECT_EQ(dialog.openings()[2].proposed, "/desk/screens/c.png");
    EXPECT_EQ(dialog.openings()[0].title, "Save As");
    dialog.open("Save As", "/desk/screens/d.png", record);  // the default answer: accept the proposed path
    dialog.poll();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2].path, "/desk/screens/d.png");
}

TEST(SaveDialog, WithoutADialogTheProposedPathIsTakenAndItsFolderMade) {
    devtest::TempDir dir;
    // With false no dialog is shown, yet the caller goes through the same open and poll as with a
    // real one.
    eng::DesktopSaveDialog dialog(false);
    std::optional<eng::SaveDialog::Selection> got;
    const auto proposed = dir.path / "screens" / "1-2-2026_0.0.0.png";
    dialog.open("Save As", proposed, [&](const eng::SaveDialog::Selection& s) { got = s; });
    // The folder exists as soon as open returns, before any answer has been delivered.
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "screens"));
    EXPECT_FALSE(got);
    dialog.poll();
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->chosen);
    // Lets a caller tell a path taken by default from one that the user picked.
    EXPECT_FALSE(got->dialogShown);
    EXPECT_EQ(got->path, proposed);
}

TEST(SaveDialog, DesktopFolderFromTheEnvironment) {
    const char* old = std::getenv("XDG_DESKTOP_DIR");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("XDG_DESKTOP_DIR", "/home/someone/Bureau", 1);
    EXPECT_EQ(eng::SaveDialog::desktopDir(), std::filesystem::path("/home/someone/Bureau"));
    // A variable that was unset has to become unset again; an empty value would be a different
    // state.
    if (old) {
        setenv("XDG_DESKTOP_DIR", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DESKTOP_DIR");
    }
}

}  // namespace

namespace {

// A stand-in zenity on PATH: it writes its arguments to a file and answers as FAKE_ZENITY says.
class FakeZenity final {
  public:
    // The script writes each argument on its own line to args.txt. For "accept" it then prints a
    // path and succeeds; for any other FAKE_ZENITY value, or none, it exits with 1. The unnamed
    // stream closes the script before it is made executable, so it can be run at once.
    FakeZenity() {
        const auto script = dir.path / "zenity";
        std::ofstream(script)
            << "#!/bin/sh\n"
               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                   (dir.path / "args.txt").string() +
                   "\"\n"
                   "if [ \"$FAKE_ZENITY\" = accept ]; then echo /chosen/shot.png; else exit 1; fi\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        // Put in front of the old PATH, so that this script is found before an installed zenity.
        setenv("PATH", (dir.path.string() + ":" + savedPath_).c_str(), 1);
    }
    // This body runs before the members are destroyed, so PATH stops pointing at the folder before
    // the folder object goes.
    ~FakeZenity() {
        setenv("PATH", savedPath_.c_str(), 1);
        unsetenv("FAKE_ZENITY");
    }
    std::string args() const { return readFile(dir.path / "args.txt"); }

    devtest::TempDir dir;

  private:
    std::string savedPath_;
};

TEST(SaveDialog, DesktopDialogRunsZenityOffTheMainThreadAndReportsOnPoll) {
    FakeZenity zenity;
    devtest::TempDir desk;
    const auto proposed = desk.path / "screens" / "5-0-2026_9.7.3.png";
    struct Case {
        const char* answer;
        bool chosen;
        std::filesystem::path path;
    };
    for (const auto& c : {Case{"accept", true, "/chosen/shot.png"}, Case{"cancel", false, ""}}) {
        SCOPED_TRACE(c.answer);
        // Set before open, since a child process takes its environment from this one when it
        // starts.
        setenv("FAKE_ZENITY", c.answer, 1);
        eng::DesktopSaveDialog dialog(true);
        std::optional<eng::SaveDialog::Selection> got;
        dialog.open("Save As", proposed, [&](const eng::SaveDialog::Selection& s) { got = s; });
        EXPECT_TRUE(std::filesystem::is_directory(desk.path / "screens"));
        // Blocks until the dialog run is over, so the check that follows shows a finished answer
        // being held back rather than one still on its way.
        dialog.waitAll();
        EXPECT_FALSE(got);  // only poll delivers, on the main loop
        dialog.poll();
        ASSERT_TRUE(got);
        EXPECT_EQ(got->chosen, c.chosen);
        EXPECT_TRUE(got->dialogShown);
        EXPECT_EQ(got->path, c.path);
        // The script truncates args.txt on each run, so this is the current command line. The
        // title stays one argument despite its blank.
        EXPECT_EQ(zenity.args(),
                  "--file-selection\n--save\n--title=Save As\n--filename=" + proposed.string() + "\n");
    }
}

}  // namespace
