/*
 * Tests three game service bindings behind one interface: the platform's own, which supports
 * nothing here, a scripted fake, and a local one that keeps its results in a key-value store. With
 * the last two, calls return at once and their events reach listeners on the next update, so each
 * test attaches its listener first, makes its calls and then updates.
 */
#include <gtest/gtest.h>

#include "engine/device/FakeGameService.hpp"
#include "engine/device/KeyValueStore.hpp"
#include "engine/device/LocalGameService.hpp"
#include "tests/engine/device/TestSupport.hpp"

namespace {

using eng::FakeGameService;
using eng::GameServiceEvent;
using eng::GameServiceKind;
using Event = GameServiceEvent;

// The listener keeps a reference to the vector and stays attached, so the vector must outlive the
// last update of the binding.
void listen(eng::GameServiceBinding& binding, std::vector<Event>& into) {
    binding.events.add([&into](Event e) { into.push_back(e); });
}

TEST(GameServices, ThisPlatformSupportsNeitherKind) {
    for (const auto kind : {GameServiceKind::GameCenter, GameServiceKind::PlayGames}) {
        auto binding = eng::GameServiceBinding::platform(kind);
        EXPECT_EQ(binding->kind(), kind);
        EXPECT_FALSE(binding->isSupported());
        std::vector<Event> events;
        listen(*binding, events);
        // On an unsupported binding these calls must neither throw nor leave an event for the
        // update that follows.
        binding->authenticate();
        binding->submitScore("board", 5);
        binding->update();
        EXPECT_TRUE(events.empty());
        EXPECT_FALSE(binding->isAuthenticated());
        EXPECT_EQ(binding->playerName(), "");
    }
    EXPECT_STREQ(eng::gameServiceKindName(GameServiceKind::GameCenter), "gc");
    EXPECT_STREQ(eng::gameServiceKindName(GameServiceKind::PlayGames), "pg");
}

TEST(FakeGameService, SignInIsAnsweredOneUpdateLaterPerKind) {
    struct Case {
        GameServiceKind kind;
        bool ok;
        std::vector<Event> events;
        bool signedIn;
    };
    // A Game Center sign-in is followed by StateChanged, while Play Games sends SignedIn alone. A
    // failure gives the same single event for both.
    const std::vector<Case> cases = {
        {GameServiceKind::GameCenter, true, {Event::SignedIn, Event::StateChanged}, true},
        {GameServiceKind::GameCenter, false, {Event::SignInFailed}, false},
        {GameServiceKind::PlayGames, true, {Event::SignedIn}, true},
        {GameServiceKind::PlayGames, false, {Event::SignInFailed}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(eng::gameServiceKindName(c.kind)) + (c.ok ? " ok" : " fail"));
        FakeGameService fake(c.kind, true);
        fake.queueSignIn(c.ok);
        std::vector<Event> events;
        std::vector<bool> stateSeen;
        fake.events.add([&](Event e) {
            events.push_back(e);
            // Reads the state from inside the event, which shows that it was changed before the
            // listeners were called.
            stateSeen.push_back(fake.isAuthenticated());
        });
        fake.authenticate();
        EXPECT_FALSE(fake.isAuthenticated());
        EXPECT_TRUE(events.empty());  // calls return at once; outcomes come with the next update
        fake.update();
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(fake.isAuthenticated(), c.signedIn);
        EXPECT_EQ(stateSeen.front(), c.signedIn);  // listeners read the new state
        EXPECT_EQ(fake.playerName(), c.signedIn ? "Tester" : "");
        // A further update must not deliver the same outcome again.
        fake.update();
        EXPECT_EQ(events.size(), c.events.size());
    }
}

TEST(FakeGameService, RecordsEveryCallThrowsWhenToldAndScriptsStateChanges) {
    FakeGameService fake(GameServiceKind::PlayGames, true);
    std::vector<Event> events;
    listen(fake, events);
    fake.setAuthenticateThrows("binding refused");
    // The exception leaves authenticate directly and adds no event.
    EXPECT_THROW(fake.authenticate(), std::runtime_error);
    fake.setAuthenticateThrows("");
    fake.authenticate();
    fake.update();
    // Written as a subtraction because 2147483648 does not fit an int, so its negative cannot be
    // written as an int literal.
    fake.submitScore("CgkI_chapter1", -2147483647 - 1);
    fake.reportAchievement("ach_final");
    fake.showLeaderboard("CgkI_chapter1");
    fake.showAchievements();
    // Switched before any update has delivered the first score, yet that score still ends in
    // ScoreOk. The outcome is thus fixed when the score is submitted, not when it is delivered.
    fake.setSubmitsSucceed(false);
    fake.submitScore("CgkI_chapter2", 42);
    fake.update();
    EXPECT_EQ(events, (std::vector<Event>{Event::SignedIn, Event::ScoreOk, Event::AchievementOk,
                                          Event::ScoreFailed}));
    using Call = FakeGameService::Call;
    // The authenticate that threw is recorded too, hence two entries. Scores are kept as text, and
    // the two show calls appear here although they caused no event.
    EXPECT_EQ(fake.calls(), (std::vector<Call>{{"authenticate", {}},
                                               {"authenticate", {}},
                                               {"submitScore", {"CgkI_chapter1", "-2147483648"}},
                                               {"reportAchievement", {"ach_final"}},
                                               {"showLeaderboard", {"CgkI_chapter1"}},
                                               {"showAchievements", {}},
                                               {"submitScore", {"CgkI_chapter2", "42"}}}));

    // The second argument is the signed-in state expected once the event has been delivered.
    fake.queueEvent(Event::SignedOut, false);
    fake.update();
    EXPECT_FALSE(fake.isAuthenticated());
    EXPECT_EQ(events.back(), Event::SignedOut);

    FakeGameService unsupported(GameServiceKind::GameCenter, false);
    unsupported.authenticate();
    unsupported.update();
    EXPECT_FALSE(unsupported.isAuthenticated());
    // The call is recorded even though the unsupported service ignores it.
    EXPECT_EQ(unsupported.calls().size(), 1u);
}

TEST(LocalGameService, KeepsBestScoresAndAchievementsInTheStore) {
    devtest::TempDir dir;
    devtest::LogCapture log;
    // Declared outside the block because the hook fills it by reference and it is checked after
    // that service is gone.
    std::vector<std::pair<eng::LocalGameService::Window, std::string>> windows;
    {
        // The block ends this store before another opens the same folder, so the values read later
        // come from disk. The test itself never calls flush.
        eng::KeyValueStore store("PondrelDB", dir.path);
        store.open();
        eng::LocalGameService local(GameServiceKind::GameCenter, store, "Player");
        local.setWindowHook([&](auto w, const std::string& id) { windows.emplace_back(w, id); });
        std::vector<Event> events;
        listen(local, events);
        local.authenticate();
        local.update();
        EXPECT_TRUE(local.isAuthenticated());
        local.submitScore("board1", 300);
        local.submitScore("board1", 200);  // not a best: kept at 300
        local.reportAchievement("ach1");
        local.showLeaderboard("board1");
        local.showAchievements();
        local.closeLeaderboard();
        local.update();
        // The lower score of 200 is also answered with ScoreOk, although the best stays at 300.
        // Closing the leaderboard gives an event; opening either window does not.
        EXPECT_EQ(events,
                  (std::vector<Event>{Event::SignedIn, Event::StateChanged, Event::ScoreOk, Event::ScoreOk,
                                      Event::AchievementOk, Event::LeaderboardClosed}));
    }
    eng::KeyValueStore store("PondrelDB", dir.path);
    store.open();
    // Opened as the other kind on purpose: scores and achievements saved under Game Center are
    // found under Play Games too.
    eng::LocalGameService local(GameServiceKind::PlayGames, store, "Player");
    EXPECT_EQ(local.bestScore("board1"), 300);
    // An empty result tells a board without a score from one whose best is 0.
    EXPECT_EQ(local.bestScore("board2"), std::nullopt);
    EXPECT_TRUE(local.hasAchievement("ach1"));
    EXPECT_FALSE(local.hasAchievement("ach2"));
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].first, eng::LocalGameService::Window::Leaderboard);
    EXPECT_EQ(windows[0].second, "board1");
    EXPECT_EQ(windows[1].first, eng::LocalGameService::Window::Achievements);
    EXPECT_TRUE(log.warnings().empty());
}

}  // namespace
