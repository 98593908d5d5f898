/*
 * Checks the static sound front end against a silent backend, where time moves only when a test
 * runs frames. The fixture records the manager's audio calls, so tests can look at what was
 * started as well as at the instances handed back. Volumes are stored through the database in a
 * temporary folder. Fades and the intro's change to its loop depend on two clocks, the game's and
 * the audio's, which each frame moves in that order. A test has to call setUp() itself before
 * sounds are registered, and one test uses the front end before that on purpose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/SilentBackend.hpp"
#include "engine/audio/SoundInstance.hpp"
#include "engine/audio/SoundManager.hpp"
#include "engine/core/Random.hpp"
#include "game/CustomRenderer.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/database/Database.hpp"
#include "tests/game/database/GameTestSupport.hpp"
#include "tests/support/ParamName.hpp"
#include "tests/support/TestSession.hpp"

namespace {

using eng::AudioCall;
using eng::SoundInstance;
using game::CustomRenderer;
using game::Database;
using game::SoundSystemProxy;
using Instance = std::shared_ptr<SoundInstance>;

// A power of two, so adding frames up gives exact times: 32 frames are 0.5 s with no rounding
// error.
constexpr double kDt = 1.0 / 64;

// The sound front end on a silent manager, with the store in a temporary folder and the game clock.
class SoundProxyTest : public ::testing::Test {
  protected:
    // The session restarts before the database is opened, so what an earlier test left doesn't
    // reach this one. The front end isn't set up here.
    void SetUp() override {
        session.restart();
        Database::setFolder(dir.path);
        Database::init();
        auto backend = std::make_unique<eng::SilentBackend>();
        silent = backend.get();
        manager = std::make_unique<eng::SoundManager>(std::move(backend));
        calls.clear();
        // The observer holds this fixture's address and writes to its list, so both have to
        // outlive the manager's last call.
        manager->observe([this](const AudioCall& call) { calls.push_back(call); });
    }
    void TearDown() override { session.end(); }

    // The set-up with the game's usual sounds, plus any a test adds.
    void setUp(std::vector<SoundSystemProxy::NamedSound> extra = {}, bool withFallback = true) {
        // Most lengths carry 25 ms extra because each instance starts that far in: 0.525 leaves an
        // intro of 0.5 s, and 2.025 leaves a track of 2 s.
        std::vector<SoundSystemProxy::NamedSound> sounds = {
            {"bgm_menu_attack", eng::SoundSource::ofLength(0.525)},
            {"bgm_menu", eng::SoundSource::ofLength(2.025)},
            {"bgm_boss", eng::SoundSource::ofLength(2.025)},
            {"bgm_pause", eng::SoundSource::ofLength(1.025)},
            {"sfx_hit", eng::SoundSource::ofLength(0.2)},
            {"sfx_finger_move_ground", eng::SoundSource::ofLength(0.3)},
            {"sui_click", eng::SoundSource::ofLength(0.1)},
        };
        // Leaving the fallback out lets a test see what comes back when even that is missing.
        if (withFallback) sounds.push_back({"sui_std_error", eng::SoundSource::ofLength(0.1)});
        sounds.insert(sounds.end(), extra.begin(), extra.end());
        SoundSystemProxy::setUpSoundSystem(*manager, sounds);
    }

    // One frame: the clocks, then the audio, as the frame loop runs them.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            CustomRenderer::instance().advanceTime(kDt);
            manager->update(kDt);
        }
    }
    // Rounds to whole frames, so 0.25 s is exactly 16.
    void seconds(double s) { frames(int(std::lround(s / kDt))); }

    // The volume the backend plays the instance at: group x sound x instance.
    double heard(const Instance& i) const {
        // The low 16 bits of the id are the number of the backend's voice. -1 means that there is
        // no such voice, which keeps it apart from a voice that plays at 0.
        const auto* v = silent->voice(int(i->id() & 0xffff));
        return v ? v->volume : -1;
    }
    // Names in the order they were started; other kinds of call are skipped.
    std::vector<std::string> plays() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.kind == AudioCall::Kind::Play) out.push_back(c.name);
        return out;
    }
    // The reference points into the recorded list, so it must be used before another sound call is
    // made, which may move the list. With nothing played it throws instead of returning a made-up
    // call.
    const AudioCall& lastPlay() const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->kind == AudioCall::Kind::Play) return *it;
        throw std::logic_error("no play");
    }

    gametest::TempDir dir;
    gametest::LogCapture log;
    testsupport::TestSession session;
    eng::SilentBackend* silent = nullptr;
    // Declared after the folder, the log and the session, so it is destroyed before them; the call
    // list after it goes even earlier.
    std::unique_ptr<eng::SoundManager> manager;
    std::vector<AudioCall> calls;
};

TEST_F(SoundProxyTest, SetUpGroupsByPrefixLoopsTheSixAndWarnsOfUngroupedNames) {
    setUp({{"music_theme", eng::SoundSource::ofLength(1)},
           {"sfx_warning_alarm", eng::SoundSource::ofLength(1)}});

    EXPECT_DOUBLE_EQ(manager->startOffset(), 0.025);
    EXPECT_TRUE(manager->hasSound("bgm_menu"));
    EXPECT_TRUE(manager->hasSound("sui_click"));
    // A name without a known prefix is refused, not put in some default group.
    EXPECT_FALSE(manager->hasSound("music_theme"));
    EXPECT_TRUE(log.has("WARNING! sound music_theme has no group! use prefix sfx_, bgm_ or sui_"));
    for (const auto& [name, group] : std::map<std::string, std::string>{
             {"bgm_menu", "BGM"}, {"sfx_hit", "SFX"}, {"sui_click", "UI"}, {"sui_std_error", "UI"}}) {
        // 0.25 differs from the 0.5 and 1 that the groups have after the set-up, so hearing it
        // proves that the sound belongs to this group. The group goes back to 1 to keep the rounds
        // apart.
        manager->setGroupVolume(group, 0.25);
        auto i = SoundSystemProxy::playSound(name);
        EXPECT_DOUBLE_EQ(heard(i), 0.25) << name << " is not in " << group;
        manager->setGroupVolume(group, 1);
    }

    // Looping from the set-up: the listed names that exist, nothing else; bgm_pause too.
    EXPECT_EQ(manager->soundLoops("sfx_finger_move_ground"), -1);
    EXPECT_EQ(manager->soundLoops("sfx_warning_alarm"), -1);
    EXPECT_EQ(manager->soundLoops("bgm_pause"), -1);
    EXPECT_EQ(manager->soundLoops("sfx_hit"), 0);
    // Music isn't marked as looping by the set-up; playBGM asks for it when the track starts.
    EXPECT_EQ(manager->soundLoops("bgm_menu"), 0);
    // Marking names as looping must not create a sound that wasn't supplied.
    EXPECT_FALSE(manager->hasSound("sfx_button_charging"));

    // Every instance starts 25 ms in.
    SoundSystemProxy::playSound("sfx_hit");
    EXPECT_DOUBLE_EQ(lastPlay().offset, 0.025);
}

// No stored value gives 0.5, which has to be told apart from a stored 0. The table covers both,
// and also one volume stored without the other.
TEST_F(SoundProxyTest, SetUpTakesTheStoredVolumesOrAHalfAndWritesNothing) {
    struct Case {
        std::optional<double> music, sfx;
        double bgm, effects;
    };
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, 0.5, 0.5},
        {0.0, 0.0, 0.0, 0.0},  // a stored 0 is used unchanged
        {0.3, std::nullopt, 0.3, 0.5},
        {std::nullopt, 0.8, 0.5, 0.8},
    };
    for (const auto& c : cases) {
        // Each round has a fresh session and folder, so a volume saved by one can't be read by the
        // next.
        session.restart();
        gametest::TempDir store;
        Database::setFolder(store.path);
        Database::init();
        if (c.music) Database::saveMusicVolume(*c.music);
        if (c.sfx) Database::saveSFXVolume(*c.sfx);
        // What is stored is read before and after, so the default would be noticed if the set-up
        // wrote it back.
        const auto before = Database::readStored();

        setUp();
        EXPECT_DOUBLE_EQ(SoundSystemProxy::bgmVolume(), c.bgm);
        EXPECT_DOUBLE_EQ(SoundSystemProxy::sfxVolume(), c.effects);
        // The interface group has no stored volume and stays at full.
        EXPECT_DOUBLE_EQ(manager->groupVolume("UI"), 1.0);
        const auto after = Database::readStored();
        EXPECT_EQ(after.musicVolume, before.musicVolume);
        EXPECT_EQ(after.sfxVolume, before.sfxVolume);
    }
}

TEST_F(SoundProxyTest, VolumeSettersChangeTheGroupAndStoreIt) {
    setUp();
    auto hit = SoundSystemProxy::playSound("sfx_hit");
    auto music = SoundSystemProxy::playSound("bgm_menu");
    // Both sounds are already playing, so the new volume has to reach live instances and not just
    // later ones.
    SoundSystemProxy::setSfxVolume(0);
    SoundSystemProxy::setBgmVolume(0.75);

    EXPECT_DOUBLE_EQ(heard(hit), 0);  // at once, on the live instance
    EXPECT_DOUBLE_EQ(heard(music), 0.75);
    // A volume of 0 is stored as a value; it isn't the same as nothing stored.
    EXPECT_EQ(Database::readStored().sfxVolume, 0.0);
    EXPECT_EQ(Database::readStored().musicVolume, 0.75);

    // A silenced group still makes playing instances.
    auto another = SoundSystemProxy::playSound("sfx_hit", 1.0);
    // Callers still get a working instance at volume 0, which becomes audible if the group is
    // turned up.
    EXPECT_TRUE(another->isPlaying());
    EXPECT_DOUBLE_EQ(heard(another), 0);
}

TEST_F(SoundProxyTest, PlaySoundSetsOnlyWhatIsGivenAndFallsBackSilently) {
    setUp();
    auto plain = SoundSystemProxy::playSound("sfx_hit");
    EXPECT_TRUE(plain->isPlaying());
    EXPECT_DOUBLE_EQ(plain->volume(), 1);
    EXPECT_DOUBLE_EQ(plain->pan(), 0);

    auto set = SoundSystemProxy::playSound("sfx_hit", 0.4, -0.5);
    EXPECT_DOUBLE_EQ(set->volume(), 0.4);
    EXPECT_DOUBLE_EQ(set->pan(), -0.5);
    // An absent volume keeps its default of 1 even when a pan is given after it.
    auto panned = SoundSystemProxy::playSound("sfx_hit", std::nullopt, 1.0);
    EXPECT_DOUBLE_EQ(panned->volume(), 1);
    EXPECT_DOUBLE_EQ(panned->pan(), 1);

    // Not registered: the fallback at volume 0, even with a volume asked for; no line of this class.
    const auto linesBefore = log.lines.size();
    auto missing = SoundSystemProxy::playSound("sfx_nothing", 0.9);
    ASSERT_NE(missing, nullptr);
    // The caller gets a real instance of the fallback sound, so it can be used without a check for
    // null.
    EXPECT_EQ(missing->name(), "sui_std_error");
    EXPECT_TRUE(missing->isPlaying());
    EXPECT_DOUBLE_EQ(missing->volume(), 0);
    EXPECT_EQ(log.lines.size(), linesBefore);
    missing->stop();
    EXPECT_FALSE(missing->isPlaying());
}

TEST_F(SoundProxyTest, WithoutFallbackOrBeforeSetUpAnInstanceStillComesBack) {
    // Nothing is registered yet, not even the fallback, so this instance has no sound behind it
    // and isn't playing.
    auto early = SoundSystemProxy::playSound("sfx_hit", 0.5);
    ASSERT_NE(early, nullptr);
    EXPECT_FALSE(early->isPlaying());
    early->setVolume(1);  // usable like any other
    early->stop();
    // Music asked for before the set-up is dropped: no current track comes of it.
    SoundSystemProxy::playBGM("bgm_menu", "bgm_menu_attack");
    EXPECT_EQ(SoundSystemProxy::musicBeingPlayed(), nullptr);

    setUp({}, false);
    auto missing = SoundSystemProxy::playSound("sfx_nothing");
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->isPlaying());
    EXPECT_DOUBLE_EQ(missing->volume(), 0);
    // An empty list has nothing to pick from and still gives an instance.
    EXPECT_NE(SoundSystemProxy::playRandomSound({}), nullptr);
}

TEST_F(SoundProxyTest, RandomSoundTakesTheWholePartOfRandomTimesLength) {
    setUp({{"sfx_a", eng::SoundSource::ofLength(0.1)},
           {"sfx_b", eng::SoundSource::ofLength(0.1)},
           {"sfx_c", eng::SoundSource::ofLength(0.1)}});
    const std::vector<std::string> names = {"sfx_a", "sfx_b", "sfx_c"};

    // The same seed is used twice: first to work out the picks by hand, then to let the front end
    // make them. The lists agree only if each pick draws exactly one random number. A draw of 0.34
    // gives 1.02, so index 1.
    eng::seedRandom(7);
    std::vector<std::string> expected;
    for (int i = 0; i < 300; ++i) expected.push_back(names[std::size_t(std::floor(eng::random01() * 3))]);

    eng::seedRandom(7);
    std::map<std::string, int> counts;
    std::vector<std::string> picked;
    for (int i = 0; i < 300; ++i) {
        auto s = SoundSystemProxy::playRandomSound(names, 0.5, 0.25);
        EXPECT_DOUBLE_EQ(s->volume(), 0.5);
        EXPECT_DOUBLE_EQ(s->pan(), 0.25);
        picked.push_back(s->name());
        ++counts[s->name()];
        // Stopped at once, so the 300 sounds don't pile up.
        s->stop();
    }
    EXPECT_EQ(picked, expected);
    // 300 picks from three names average 100 each, so 70 leaves room for chance while still
    // catching a lopsided choice.
    for (const auto& n : names) EXPECT_GT(counts[n], 70) << n;
}

struct FadeCase {
    const char* name;
    double slowDown;
    bool paused;
    double fadeInVolume;   // after 0.5 s
    double fadeOutVolume;  // after 0.5 s
    // At half speed the fade-out is only halfway after 1 s of frames, and under a pause it hasn't
    // begun, so in both cases the music goes on.
    bool musicStillPlays;  // after 1 s of frames
};

class GameClockFade : public SoundProxyTest, public ::testing::WithParamInterface<FadeCase> {};

// A fade-in of 1 s to volume 0.8, and a fade-out of 1 s of the music, after half a second of frames.
TEST_P(GameClockFade, FadesRunOnTheGameClock) {
    const auto& c = GetParam();
    setUp();
    // This sound is 0.3 s long but loops from the set-up, so it lasts through the whole fade.
    auto in = SoundSystemProxy::playSound("sfx_finger_move_ground", 0.8, std::nullopt, 1.0);
    EXPECT_DOUBLE_EQ(in->volume(), 0);  // silent from the start
    SoundSystemProxy::playBGM("bgm_menu");
    auto music = SoundSystemProxy::musicBeingPlayed();
    SoundSystemProxy::stopBGM(1.0);

    auto& renderer = CustomRenderer::instance();
    // The clock is changed after the fades have been asked for but before any frame, so the whole
    // fade runs at the new speed.
    renderer.setSlowDown(c.slowDown);
    renderer.setCustomPaused(c.paused);
    seconds(0.5);
    EXPECT_NEAR(in->volume(), c.fadeInVolume, 1e-9);
    EXPECT_NEAR(music->volume(), c.fadeOutVolume, 1e-9);
    seconds(0.5);
    // The audio itself runs on through slow motion and pause; only the fade that would stop it is
    // held back.
    EXPECT_EQ(music->isPlaying(), c.musicStillPlays);
}

// GoogleTest allows only letters, digits and underscores in these names, and some of the labels
// have spaces, hence paramName.
INSTANTIATE_TEST_SUITE_P(Clocks, GameClockFade,
                         ::testing::Values(FadeCase{"normal", 1, false, 0.4, 0.5, false},
                                           FadeCase{"slow motion", 0.5, false, 0.2, 0.75, true},
                                           FadeCase{"paused", 1, true, 0.0, 1.0, true}),
                         [](const auto& info) { return testsupport::paramName(info.param.name); });

TEST_F(SoundProxyTest, IntroPlaysOnceThenItsMusicLoops) {
    setUp();
    SoundSystemProxy::playBGM("bgm_menu", "bgm_menu_attack");
    auto intro = SoundSystemProxy::musicBeingPlayed();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->name(), "bgm_menu_attack");
    // The intro is started to play once; its end is the sign for the loop to begin.
    EXPECT_EQ(lastPlay().loops, 0);

    // Half of the intro's 0.5 s. Asking for the same pair again now must not start it over.
    seconds(0.25);
    SoundSystemProxy::playBGM("bgm_menu", "bgm_menu_attack");  // the intro goes on
    EXPECT_EQ(SoundSystemProxy::musicBeingPlayed(), intro);

    seconds(0.25);  // 0.5 s after the 25 ms offset: the intro ends and the loop begins
    // The loop is already current in the frame in which the intro ends, so there is no silent
    // frame between them.
    auto loop = SoundSystemProxy::musicBeingPlayed();
    EXPECT_FALSE(intro->isPlaying());
    ASSERT_NE(loop, intro);
    EXPECT_EQ(loop->name(), "bgm_menu");
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(lastPlay().loops, -1);
    EXPECT_DOUBLE_EQ(manager->soundVolume("bgm_menu"), 1);

    // Ten seconds are five rounds of the 2 s track.
    seconds(10);
    EXPECT_TRUE(loop->isPlaying());
    SoundSystemProxy::playBGM("bgm_menu");  // back at the menu: not restarted
    EXPECT_EQ(SoundSystemProxy::musicBeingPlayed(), loop);
    // Two plays in all show that neither of the repeated requests started anything.
    EXPECT_EQ(plays(), (std::vector<std::string>{"bgm_menu_attack", "bgm_menu"}));
}

TEST_F(SoundProxyTest, MusicChangesStopTheOldTrackAtOnce) {
    setUp();
    SoundSystemProxy::playBGM("bgm_menu");
    auto menu = SoundSystemProxy::musicBeingPlayed();
    SoundSystemProxy::playBGM("bgm_boss");
    EXPECT_FALSE(menu->isPlaying());  // no cross-fade
    EXPECT_EQ(SoundSystemProxy::musicBeingPlayed()->name(), "bgm_boss");

    // A track fading out is stopped at once for the next, and its fade never stops the next one.
    auto boss = SoundSystemProxy::musicBeingPlayed();
    SoundSystemProxy::stopBGM(1.0);
    // Halfway through the fade, with 0.5 s of it still to come when the next track starts.
    seconds(0.5);
    SoundSystemProxy::playBGM("bgm_menu");
    EXPECT_FALSE(boss->isPlaying());
    auto menuAgain = SoundSystemProxy::musicBeingPlayed();
    // Longer than the rest of the old fade, so if that still acted on the current music it would
    // show here.
    seconds(1);
    EXPECT_TRUE(menuAgain->isPlaying());
    EXPECT_DOUBLE_EQ(menuAgain->volume(), 1);

    // The very track that fades out plays again from the start.
    SoundSystemProxy::stopBGM(1.0);
    seconds(0.5);
    SoundSystemProxy::playBGM("bgm_menu");
    auto restarted = SoundSystemProxy::musicBeingPlayed();
    // A track that is fading out doesn't count as going on, so asking for it makes a new instance,
    // unlike asking for one that plays normally.
    EXPECT_NE(restarted, menuAgain);
    EXPECT_FALSE(menuAgain->isPlaying());
    seconds(1);
    EXPECT_TRUE(restarted->isPlaying());
    EXPECT_DOUBLE_EQ(restarted->volume(), 1);
}

struct StopCase {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*stop)();
};

class IntroStop : public SoundProxyTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(IntroStop, StoppingDuringTheIntroCancelsItsLoop) {
    const auto& c = GetParam();
    setUp();
    SoundSystemProxy::playBGM("bgm_menu", "bgm_menu_attack");
    auto intro = SoundSystemProxy::musicBeingPlayed();
    // Half of the intro is left, so its loop is still to come when the stop arrives.
    seconds(0.25);
    c.stop();
    // Well past the 0.1 s fade and the time at which the intro would have ended, so a loop that
    // was still due would be playing by now.
    seconds(2);
    EXPECT_FALSE(intro->isPlaying());
    EXPECT_FALSE(manager->isPlaying("bgm_menu"));
    EXPECT_EQ(SoundSystemProxy::musicBeingPlayed(), intro);  // stays current once stopped
}

INSTANTIATE_TEST_SUITE_P(Stops, IntroStop,
                         ::testing::Values(StopCase{"fade out", [] { SoundSystemProxy::stopBGM(0.1); }},
                                           StopCase{"at once", [] { SoundSystemProxy::stopBGM(); }},
                                           StopCase{"every sound", [] { SoundSystemProxy::stop(); }}),
                         [](const auto& info) { return testsupport::paramName(info.param.name); });

TEST_F(SoundProxyTest, MissingTracksOnlyWarn) {
    setUp();
    SoundSystemProxy::playBGM("bgm_menu");
    auto menu = SoundSystemProxy::musicBeingPlayed();

    // A track that isn't found leaves the current one alone; the old music stops only once there
    // is something to play.
    SoundSystemProxy::playBGM("bgm_nothing");
    EXPECT_TRUE(log.has("WARNING! BGM not found: bgm_nothing"));
    // The loop exists here and its intro doesn't. The whole request is dropped instead of going
    // straight to the loop.
    SoundSystemProxy::playBGM("bgm_boss", "bgm_no_intro");
    EXPECT_TRUE(log.has("WARNING! BGM not found: bgm_no_intro"));
    // More than one round of the 2 s menu track, so it is seen to loop on undisturbed.
    seconds(3);
    EXPECT_TRUE(menu->isPlaying());
    EXPECT_EQ(SoundSystemProxy::musicBeingPlayed(), menu);
    EXPECT_FALSE(manager->isPlaying("bgm_boss"));

    // An intro whose loop is missing: the intro plays, then the warning when it ends.
    SoundSystemProxy::playBGM("bgm_gone", "bgm_menu_attack");
    // The intro was found, so the old music has stopped, although the track meant to follow will
    // turn out to be missing.
    EXPECT_FALSE(menu->isPlaying());
    seconds(1);
    EXPECT_TRUE(log.has("WARNING! BGM not found: bgm_gone"));
    // With no loop to take over, the finished intro stays the current music.
    EXPECT_EQ(SoundSystemProxy::musicBeingPlayed()->name(), "bgm_menu_attack");
}

}  // namespace
