/*
 * Runs the Game Center and Play Games services against a fake binding and checks the notices they
 * post, the calls they make and when the stored leaderboards flag changes. A request reaches the
 * fake at once, but its outcome is delivered only by OnlineServices::update(), so tests look at
 * the notices both before and after that call. make() installs a service, signIn() brings it to
 * the signed-in state and clears what was recorded, and newCalls() then returns what followed.
 * Parameter tables hold the points where the two kinds differ.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/device/FakeGameService.hpp"
#include "game/NotificationSystem.hpp"
#include "game/ReportSystem.hpp"
#include "game/Session.hpp"
#include "game/database/Database.hpp"
#include "game/online/GameCenterService.hpp"
#include "game/online/GooglePlayGames.hpp"
#include "game/online/OnlineServices.hpp"
#include "tests/game/database/GameTestSupport.hpp"
#include "tests/support/ParamName.hpp"

namespace {

using eng::FakeGameService;
using eng::GameServiceEvent;
using eng::GameServiceKind;
using game::Database;
using game::NotificationSystem;
using game::OnlineServices;
using Notice = NotificationSystem::Notice;
using Call = FakeGameService::Call;

}  // namespace

namespace game {
// Readable notices in failure messages.
void PrintTo(const NotificationSystem::Notice& n, std::ostream* os) {
    *os << "{\"" << n.text << "\", " << n.seconds << (n.loading ? ", loading}" : "}");
}
}  // namespace game

namespace {

// Picked for their ids: level 0 has neither kind, level 1 has both, and level 6 has an achievement
// but no leaderboard.
constexpr int kPrologue = 0;
constexpr int kRuins = 1;
constexpr int kZav = 6;

// The fake is shared between the test, OnlineServices and the service under test, so the test can
// queue events and read calls while the service uses it.
class OnlineTest : public ::testing::Test {
  protected:
    // The folder is set before init(), so the database works in this test's temporary directory.
    void SetUp() override {
        session = std::make_unique<game::Session>();
        NotificationSystem::posted().add([this](const Notice& n) { shown.push_back(n); });
        Database::setFolder(dir.path);
        Database::init();
        // Chapters 1 to 5 have leaderboards, 1 to 6 achievements, as the registry gives them.
        OnlineServices::setLevelIds(
            [](int id) {
                // Level 3 gives "lb.3"; 0, 6 and -1 give no id, which the services must treat as
                // nothing to do.
                return id >= 1 && id <= 5 ? std::optional<std::string>("lb." + std::to_string(id))
                                          : std::nullopt;
            },
            [](int id) {
                return id >= 1 && id <= 6 ? std::optional<std::string>("ach." + std::to_string(id))
                                          : std::nullopt;
            });
    }
    // Ends the session before the members go. Left to the destructor, the vectors that the
    // listeners write to would be destroyed ahead of it, because they are declared after it.
    void TearDown() override { session.reset(); }

    // The active service of a kind on a fake binding; listeners count their calls and see the stored flag.
    game::IOnlineGameService& make(GameServiceKind kind, bool supported = true) {
        // A new fake replaces the member on each call, while callsBefore keeps its old value. Call
        // make() before signIn(), so that the count belongs to the current fake.
        fake = std::make_shared<FakeGameService>(kind, supported);
        OnlineServices::setBinding(fake);
        if (kind == GameServiceKind::GameCenter) {
            // Installs the service directly and so bypasses the choice that setup() makes. This is
            // how an unsupported service can be tested at all.
            OnlineServices::setGameService(std::make_unique<game::GameCenterService>(fake));
        } else {
            OnlineServices::setGameService(std::make_unique<game::GooglePlayGames>(fake));
        }
        auto& service = *OnlineServices::gameService();
        // Reads the flag at the moment of the call. One entry is added for each call, so the size
        // counts the calls and the values reveal whether the flag changed before or after the
        // listeners ran.
        service.addAuthEventCallback([this] { flagAtListener.push_back(Database::isLeaderboardsEnabled()); });
        return service;
    }

    // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper, not the
    // calling test. Everything recorded during sign-in is dropped, so later checks see only what
    // the test itself causes.
    void signIn(game::IOnlineGameService& service) {
        service.authenticate();
        OnlineServices::update();
        ASSERT_TRUE(service.isAuthenticated());
        shown.clear();
        flagAtListener.clear();
        callsBefore = fake->calls().size();
    }

    std::vector<Call> newCalls() const {
        // After signIn() the fake has already recorded "authenticate", so callsBefore is 1 and the
        // copy starts behind it. Without a sign-in it is 0 and all calls are returned. The cast is
        // there because iterator offsets are signed.
        return {fake->calls().begin() + static_cast<std::ptrdiff_t>(callsBefore), fake->calls().end()};
    }

    gametest::TempDir dir;
    gametest::LogCapture log;
    std::unique_ptr<game::Session> session;
    /// The notices the bar was asked to show since the last clear.
    std::vector<Notice> shown;
    std::shared_ptr<FakeGameService> fake;
    std::vector<bool> flagAtListener;
    std::size_t callsBefore = 0;
};

// What each kind shows; the two kinds differ in blanks and words on purpose.
struct KindTexts {
    GameServiceKind kind;
    const char* name;
    std::vector<Notice> signInOk;  // after the loading notice
    // Game Center calls the listeners for the signed-in event and again for the changed state,
    // hence 2; Play Games calls them once.
    std::size_t listenersOnSignIn;
    const char* signInFailed;
    const char* leaderboardShown;
    double leaderboardSeconds;
};

// The texts are compared character by character, so the double blank in "to  Game Center" counts
// and must match what the service posts.
const std::vector<KindTexts> kKinds = {
    {GameServiceKind::GameCenter,
     "Game Center",
     {{"Welcome Tester", 3, false}},
     2,
     "Could not connect to  Game Center",
     "Showing Game Center",
     3},
    {GameServiceKind::PlayGames,
     "Play Games",
     {{"Welcome Tester", 3, false}},
     1,
     "Could not connect to Play Games",
     "Opening Play Games",
     6},
};

/// A case for each kind of service.
class OnlineKind : public OnlineTest, public ::testing::WithParamInterface<KindTexts> {};

// Checks the two halves of a sign-in separately: what authenticate() does at once, and what the
// next update brings.
TEST_P(OnlineKind, SignInShowsTheLoadingNoticeThenTheWelcome) {
    const auto& k = GetParam();
    // Switched on beforehand, so the last flag check can show that a successful sign-in leaves it
    // on.
    Database::enableLeaderboards();
    auto& service = make(k.kind);
    std::vector<Notice> heard;  // what the notification bar would show
    NotificationSystem::posted().add([&](const Notice& n) { heard.push_back(n); });
    EXPECT_EQ(service.getServiceName(), k.name);
    service.authenticate();
    // Two listeners on the same event must have received the same notices.
    EXPECT_EQ(heard, shown);
    EXPECT_EQ(shown, (std::vector<Notice>{{std::string("Connecting to ") + k.name, 0, true}}));
    // The request is under way but nothing has been delivered yet, so the service still reports no
    // player.
    EXPECT_FALSE(service.isAuthenticated());
    EXPECT_EQ(service.getPlayerName(), "");

    shown.clear();
    OnlineServices::update();
    EXPECT_TRUE(service.isAuthenticated());
    EXPECT_EQ(service.getPlayerName(), "Tester");
    EXPECT_EQ(shown, k.signInOk);
    EXPECT_EQ(flagAtListener.size(), k.listenersOnSignIn);
    EXPECT_TRUE(Database::isLeaderboardsEnabled());

    // Signed in already: only the welcome, and no second sign-in.
    shown.clear();
    service.authenticate();
    EXPECT_EQ(shown, (std::vector<Notice>{{"Welcome Tester", 3, false}}));
    // Covers both authenticate() calls of this test: one entry means that the second did not reach
    // the binding.
    EXPECT_EQ(fake->calls(), (std::vector<Call>{{"authenticate", {}}}));
}

// Separates the two events of a Game Center sign-in. This one reaches the listeners once and posts
// nothing, so the welcome must come with the changed state.
TEST_F(OnlineTest, GameCenterSignedInEventAloneShowsNoNotice) {
    make(GameServiceKind::GameCenter);
    // Only the signed-in event, without the changed state that normally follows it.
    fake->queueEvent(GameServiceEvent::SignedIn, true);
    OnlineServices::update();
    EXPECT_EQ(flagAtListener.size(), 1u);
    EXPECT_TRUE(shown.empty());
}

TEST_P(OnlineKind, AFailedSignInTurnsTheFlagOffBeforeTheListenersThenNotifies) {
    const auto& k = GetParam();
    Database::enableLeaderboards();
    auto& service = make(k.kind);
    // The failure is queued before authenticate(), so it is ready when the sign-in begins.
    fake->queueSignIn(false);
    service.authenticate();
    shown.clear();
    OnlineServices::update();
    EXPECT_FALSE(service.isAuthenticated());
    // A single entry holding false proves both that the listeners ran once and that the flag was
    // already off by then.
    EXPECT_EQ(flagAtListener, (std::vector<bool>{false}));
    // value_or(true) makes a missing stored value fail the check, so "off" must really have been
    // written.
    EXPECT_FALSE(Database::readStored().leaderboardsEnabled.value_or(true)) << "written at once";
    EXPECT_EQ(shown, (std::vector<Notice>{{k.signInFailed, 3, false}}));
}

// The kinds report a sign-out through different events. flagAtListener is the value a listener
// should see during it: true if the flag is switched off afterwards, false if before.
struct SignOutCase {
    GameServiceKind kind;
    GameServiceEvent event;
    bool flagAtListener;
    const char* notice;
};

class SignOut : public OnlineTest, public ::testing::WithParamInterface<SignOutCase> {};

TEST_P(SignOut, SignOutsSwitchTheFlagOffInEachKindsOrder) {
    const auto& c = GetParam();
    // Without this the flag would be off from the start and the order could not be observed.
    Database::enableLeaderboards();
    auto& service = make(c.kind);
    // Also empties flagAtListener, so the comparison below contains the sign-out call alone.
    signIn(service);
    fake->queueEvent(c.event, false);
    OnlineServices::update();
    EXPECT_FALSE(service.isAuthenticated());
    EXPECT_EQ(flagAtListener, (std::vector<bool>{c.flagAtListener}));
    // Whatever the order was, both kinds end with the flag off.
    EXPECT_FALSE(Database::isLeaderboardsEnabled());
    EXPECT_EQ(shown, (std::vector<Notice>{{c.notice, 3, false}}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SignOut,
                         ::testing::Values(
                             // Game Center calls its listeners before it switches the flag off.
                             SignOutCase{GameServiceKind::GameCenter, GameServiceEvent::StateChanged, true,
                                         "Game Center disabled"},
                             SignOutCase{GameServiceKind::PlayGames, GameServiceEvent::SignedOut, false,
                                         "Disconnected from Play Games"}),
                         [](const auto& info) {
                             // GoogleTest requires parameter names to be unique within a suite and
                             // free of blanks, so the readable kind name goes through paramName.
                             return testsupport::paramName(eng::gameServiceKindName(info.param.kind));
                         });

// Empty lists mean that no notice is expected at that point. Game Center speaks after the result
// of a score, Play Games already when the score is handed over.
struct SignedInCase {
    GameServiceKind kind;
    std::vector<Notice> scoreNow;     // right after submitScore
    std::vector<Notice> scoreResult;  // after the result event
    std::vector<Notice> scoreRefused;
    Notice achievements;
    Notice leaderboard;
    std::vector<Notice> leaderboardClosed;
};

class SignedInCalls : public OnlineTest, public ::testing::WithParamInterface<SignedInCase> {};

// Walks one signed-in service through all its requests. The notices are cleared between the
// stages, but the recorded calls accumulate for the comparison at the end.
TEST_P(SignedInCalls, ScoresAchievementsAndWindowsWhenSignedIn) {
    const auto& c = GetParam();
    auto& service = make(c.kind);
    signIn(service);

    service.submitScore(4321, kRuins);
    EXPECT_EQ(shown, c.scoreNow);
    shown.clear();
    OnlineServices::update();
    EXPECT_EQ(shown, c.scoreResult);

    shown.clear();
    fake->setSubmitsSucceed(false);
    service.submitScore(1, kRuins);
    OnlineServices::update();
    // The notices are not cleared between submitting and the result, so both lists are expected
    // one after the other. For Game Center that is nothing plus "Could not submit"; for Play Games
    // it is "Reported score" plus nothing, even though the score was refused.
    std::vector<Notice> refused = c.scoreNow;
    refused.insert(refused.end(), c.scoreRefused.begin(), c.scoreRefused.end());
    EXPECT_EQ(shown, refused);

    shown.clear();
    service.reportAchievementFinishLevel(kRuins);
    service.reportAchievementFinishLevel(kZav);  // the final level has an achievement
    OnlineServices::update();
    EXPECT_TRUE(shown.empty()) << "achievements say nothing, whatever their outcome";

    service.showAchievementsWindow();
    service.showLeaderboardsWindow(kRuins);
    // No update has run since the two requests, so both notices are posted immediately.
    EXPECT_EQ(shown, (std::vector<Notice>{c.achievements, c.leaderboard}));
    shown.clear();
    fake->queueEvent(GameServiceEvent::LeaderboardClosed);
    OnlineServices::update();
    EXPECT_EQ(shown, c.leaderboardClosed);

    // Levels have become ids and the score has become text, so (4321, kRuins) is recorded as
    // "lb.1", "4321". The refused score is in the list as well, since it did reach the binding.
    EXPECT_EQ(newCalls(), (std::vector<Call>{{"submitScore", {"lb.1", "4321"}},
                                             {"submitScore", {"lb.1", "1"}},
                                             {"reportAchievement", {"ach.1"}},
                                             {"reportAchievement", {"ach.6"}},
                                             {"showAchievements", {}},
                                             {"showLeaderboard", {"lb.1"}}}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SignedInCalls,
                         ::testing::Values(SignedInCase{GameServiceKind::GameCenter,
                                                        {},
                                                        {{"Score submited to  Game Center", 3, false}},
                                                        {{"Could not submit score to Game Center", 3, false}},
                                                        {"Opening Game Center", 6, false},
                                                        {"Showing Game Center", 3, false},
                                                        {{"Game Center closed", 3, false}}},
                                           SignedInCase{GameServiceKind::PlayGames,
                                                        {{"Reported score to Play Games", 3, false}},
                                                        {},
                                                        {},
                                                        {"Opening Play Games", 6, false},
                                                        {"Opening Play Games", 6, false},
                                                        {}}),
                         [](const auto& info) {
                             return testsupport::paramName(eng::gameServiceKindName(info.param.kind));
                         });

TEST_P(OnlineKind, CallsThatCannotActDoNothingAndShowNothing) {
    const auto& k = GetParam();
    // Not signed in: nothing at all.
    auto& service = make(k.kind);
    // The levels used here do have ids, so the missing sign-in is the only thing that can stop
    // these calls.
    service.submitScore(10, kRuins);
    service.reportAchievementFinishLevel(kRuins);
    service.showAchievementsWindow();
    service.showLeaderboardsWindow(kRuins);
    EXPECT_TRUE(fake->calls().empty());
    EXPECT_TRUE(shown.empty());

    // Signed in, but levels without ids: the prologue has none, the final level no leaderboard.
    signIn(service);
    // Three ways to lack a leaderboard: the prologue, the final level and a number outside the
    // range. The final level is left out of the achievement call below because it has one.
    for (int level : {kPrologue, kZav, -1}) {
        service.submitScore(10, level);
        service.showLeaderboardsWindow(level);
    }
    service.reportAchievementFinishLevel(kPrologue);
    OnlineServices::update();
    // newCalls() is needed here, as the sign-in itself left an "authenticate" in the full list.
    EXPECT_TRUE(newCalls().empty());
    EXPECT_TRUE(shown.empty());
}

// Even the loading notice must stay away, so support is checked before anything is posted.
TEST_P(OnlineKind, AnUnsupportedServiceAsksNothingAndShowsNothing) {
    auto& unsupported = make(GetParam().kind, false);
    unsupported.authenticate();
    OnlineServices::update();
    EXPECT_TRUE(fake->calls().empty());
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(unsupported.isAuthenticated());
}

INSTANTIATE_TEST_SUITE_P(Kinds, OnlineKind, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return testsupport::paramName(info.param.name); });

TEST_F(OnlineTest, RemovedListenersAreNotCalled) {
    auto& service = make(GameServiceKind::PlayGames);
    int calls = 0;
    // This listener comes in addition to the one from make(). The other one stays registered and
    // shows below that the event really was delivered.
    const auto id = service.addAuthEventCallback([&] { ++calls; });
    service.removeAuthEventCallback(id);
    service.authenticate();
    OnlineServices::update();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(flagAtListener.size(), 1u);
}

// gc and pg say which fakes claim support and flag is the stored setting before setup(). The rest
// is the outcome: the chosen kind or none, the report messages in order, the notices, and the
// stored flag afterwards.
struct SetupCase {
    const char* what;
    bool gc, pg, flag;
    std::optional<GameServiceKind> active;
    std::vector<std::string> msgs;
    std::vector<Notice> notices;
    bool flagAfter;
};

class ServiceSetup : public OnlineTest, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(ServiceSetup, SetupChoosesTheServiceAndSignsInByTheStoredFlag) {
    const auto& c = GetParam();
    auto gc = std::make_shared<FakeGameService>(GameServiceKind::GameCenter, c.gc);
    auto pg = std::make_shared<FakeGameService>(GameServiceKind::PlayGames, c.pg);
    OnlineServices::setBinding(gc);
    // Bindings are kept by kind, so the second does not displace the first; the case with both
    // supported still expects Game Center.
    OnlineServices::setBinding(pg);
    if (c.flag) Database::enableLeaderboards();
    // No update follows, so a sign-in started here gets no further than its "Connecting to"
    // notice.
    OnlineServices::setup();
    EXPECT_EQ(OnlineServices::activeKind(), c.active);
    EXPECT_EQ(OnlineServices::gameService() != nullptr, c.active.has_value());
    // Copied into a vector so that it can be compared with the expected list.
    EXPECT_EQ(std::vector<std::string>(game::ReportSystem::msgs().begin(), game::ReportSystem::msgs().end()),
              c.msgs);
    EXPECT_EQ(shown, c.notices);
    // Here a missing stored value counts as off, unlike in the failed sign-in test, because some
    // cases start without one.
    EXPECT_EQ(Database::readStored().leaderboardsEnabled.value_or(false), c.flagAfter);
    // A window would mean a reported problem, and having no service at all is not one.
    EXPECT_EQ(game::ReportSystem::currentWindow(), nullptr);
}

// The flag decides what the player hears. Without a service, a set flag leads to a notice and is
// switched off, while an unset one leads to silence. With a service, a set flag starts the sign-in
// and an unset one only gives a hint about the options.
INSTANTIATE_TEST_SUITE_P(
    Bindings, ServiceSetup,
    ::testing::Values(
        SetupCase{"both, flag on: the first kind wins and signs in",
                  true,
                  true,
                  true,
                  GameServiceKind::GameCenter,
                  {"Game Center is supported", "Game service connection started ok"},
                  {{"Connecting to Game Center", 0, true}},
                  true},
        SetupCase{"second kind only, flag on",
                  false,
                  true,
                  true,
                  GameServiceKind::PlayGames,
                  {"Google Play Games is supported", "Game service connection started ok"},
                  {{"Connecting to Play Games", 0, true}},
                  true},
        SetupCase{"second kind, flag off",
                  false,
                  true,
                  false,
                  GameServiceKind::PlayGames,
                  {"Google Play Games is supported"},
                  {{"You can enable Play Games on Options", 3, false}},
                  false},
        SetupCase{"none, flag on",
                  false,
                  false,
                  true,
                  std::nullopt,
                  {"No game service supported"},
                  {{"No leaderboards service found in your device", 3, false}},
                  false},
        SetupCase{
            "none, flag off", false, false, false, std::nullopt, {"No game service supported"}, {}, false}),
    [](const auto& info) { return testsupport::paramName(info.param.what); });

// The exception must not escape from setup(); it has to end up in the report messages.
TEST_F(OnlineTest, ASignInThatThrowsIsReportedAndOpensTheReportWindow) {
    auto gc = std::make_shared<FakeGameService>(GameServiceKind::GameCenter, true);
    gc->setAuthenticateThrows("binding refused");
    OnlineServices::setBinding(gc);
    Database::enableLeaderboards();
    OnlineServices::setup();
    const auto& msgs = game::ReportSystem::msgs();
    // The first message is the usual one about support. The size is asserted because the next line
    // reads index 1.
    ASSERT_EQ(msgs.size(), 2u);
    // The exception's text follows after a line break, whereas the window checked below shows only
    // the first line.
    EXPECT_EQ(msgs[1], "Game service connection start problem\nbinding refused");
    ASSERT_NE(game::ReportSystem::currentWindow(), nullptr);
    EXPECT_EQ(game::ReportSystem::currentWindow()->message(), "Game service connection start problem");
    EXPECT_TRUE(shown.empty()) << "no loading notice for a sign-in that never started";
}

// No fake is registered here, so the platform's own bindings answer. The expectations hold for a
// desktop build.
TEST_F(OnlineTest, ThePlatformBindingsOfThisDesktopAreUnsupported) {
    EXPECT_FALSE(game::GameCenterService::isSupported());
    EXPECT_FALSE(game::GooglePlayGames::isSupported());
    OnlineServices::setup();
    EXPECT_EQ(OnlineServices::gameService(), nullptr);
}

}  // namespace
