/*
 * Ties the life of the game's services to the session that holds them, and the life of gameplay
 * services to the state that runs in it. The plain tests build a Session on the stack and look at
 * what is left once its block closes. The SessionGameplay tests use the fixture's session, engine
 * and state instead, and change the state or end the session by hand. The fixture keeps its own
 * shared reference in state, so a test has to reset that before a weak pointer can show that the
 * state was freed.
 */
#include "game/Session.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/App.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/FingerState.hpp"
#include "game/GameplayWorld.hpp"
#include "game/NotificationSystem.hpp"
#include "game/Platform.hpp"
#include "game/ReportSystem.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/database/Database.hpp"
#include "game/factories/Factories.hpp"
#include "game/hud/HUD.hpp"
#include "game/input/ExtendedScreenTouch.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelsManager.hpp"
#include "game/menu/MenuDefaults.hpp"
#include "game/online/OnlineServices.hpp"
#include "game/powers/PowerSpiritAttackRocket.hpp"
#include "tests/game/state/StateFixture.hpp"

namespace {

using game::FingerState;
using game::Session;

/// A service that notes its end and what it could still reach while it was destroyed.
struct Probe {
    Probe(std::string n, std::vector<std::string>* log, std::function<std::string()> look)
        : name(std::move(n)), ended(log), reach(std::move(look)) {}
    // Runs while the session is ending, so the log it writes to has to outlive the session. The
    // entry joins the name with what was reachable at that moment: "second:1-" means that the
    // first slot still answered and the second did not.
    ~Probe() { ended->push_back(name + ":" + reach()); }
    std::string name;
    // Not owned; it points at the test's local vector, which is declared before the session's
    // block.
    std::vector<std::string>* ended;
    std::function<std::string()> reach;
};

// The slots stay for the whole program, while a Probe is in one only between start() and the
// session's end. This is why reachable() can be asked before, during and after a session.
game::ServiceSlot<Probe> first("first");
game::ServiceSlot<Probe> second("second");

// Gives one character for each slot in a fixed order, with a dash for an empty one: "12" when both
// run, "1-" when only the first is left, "--" when none is.
std::string reachable() {
    return std::string(first.find() ? "1" : "-") + (second.find() ? "2" : "-");
}

TEST(Session, EndsItsServicesInReverseOrderAndNoneIsReachableWhileItGoes) {
    std::vector<std::string> ended;
    // Declared outside the block because the names are compared after the session is gone.
    std::vector<std::string> started;
    {
        Session session;
        session.start(first, std::make_unique<Probe>("first", &ended, reachable));
        session.start(second, std::make_unique<Probe>("second", &ended, reachable));
        // Holds the built-in services in the order they started, then the two probes. It is taken
        // before the end, as the session can't be asked for it afterwards.
        started = session.services();
        // The observer shares the log with the probes, so the log shows how the two interleave: a
        // probe's destructor writes first, and the observer hears the name after it.
        session.setEndObserver([&](const std::string& name) { ended.push_back(name); });
        EXPECT_EQ(reachable(), "12");
        // The refused second session must leave the running one alone: the order checked below is
        // still that of the first session, with both probes in it.
        EXPECT_THROW(Session(), std::logic_error) << "one session at a time";
    }
    // Each service is out of reach before it is destroyed, and the later ones are gone already.
    std::vector<std::string> expected = {"second:1-", "second", "first:--", "first"};
    // Drops the two probes from the end of the list, as they are already spelled out above with
    // two entries each. A built-in service has just the observer's entry, so its name appears
    // once.
    std::vector<std::string> builtIn(started.begin(), started.end() - 2);
    std::reverse(builtIn.begin(), builtIn.end());
    expected.insert(expected.end(), builtIn.begin(), builtIn.end());
    EXPECT_EQ(ended, expected);
    EXPECT_EQ(started.front(), "Platform");
    EXPECT_EQ(Session::current(), nullptr);
    EXPECT_EQ(reachable(), "--");
}

TEST(Session, AfterItsEndNoAccessorReachesAService) {
    {
        Session session;
        // These three calls work while the session lives, so the same services are known to have
        // answered before the checks below find them gone.
        game::Platform::get().stage = nullptr;
        game::CustomRenderer::setHudClock(std::make_shared<eng::Clock>());
        game::Database::isLeaderboardsEnabled();
    }
    // What answers "none" outside a session.
    const std::vector<std::pair<const char*, std::function<bool()>>> none = {
        {"Platform", [] { return game::Platform::find() == nullptr; }},
        {"CustomRenderer", [] { return game::CustomRenderer::find() == nullptr; }},
        {"the HUD clock", [] { return game::CustomRenderer::hudClock() == nullptr; }},
        {"FingerState.state", [] { return FingerState::state() == nullptr; }},
        {"the avatar", [] { return FingerState::getFinger() == nullptr; }},
        {"GameplayWorld.current", [] { return game::GameplayWorld::current() == nullptr; }},
        {"the pools", [] { return game::Factories::blueShotFactory == nullptr; }},
        {"the frozen flag", [] { return !game::Level::isTimelineFrozen(); }},
    };
    for (const auto& [name, isNone] : none) EXPECT_TRUE(isNone()) << name;
    // What refuses to run outside one.
    const std::vector<std::pair<const char*, std::function<void()>>> refused = {
        {"Platform", [] { game::Platform::get(); }},
        {"CustomRenderer", [] { game::CustomRenderer::instance(); }},
        {"Database", [] { game::Database::isLeaderboardsEnabled(); }},
        {"FingerAssets", [] { game::FingerAssets::instance(); }},
        {"SoundSystemProxy", [] { game::SoundSystemProxy::musicBeingPlayed(); }},
        {"ReportSystem", [] { game::ReportSystem::msgCount(); }},
        {"NotificationSystem", [] { game::NotificationSystem::showing(); }},
        {"OnlineServices", [] { game::OnlineServices::gameService(); }},
        {"LevelsManager", [] { game::LevelsManager::allEntries(); }},
        {"MenuDefaults", [] { game::MenuDefaults::linkAddress(1); }},
        {"App", [] { game::App::isKeyPressed(1); }},
        {"ExtendedScreenTouch", [] { game::ExtendedScreenTouch::mainInputTouch(); }},
        {"FingerState", [] { FingerState::exits(); }},
    };
    // Only std::logic_error passes. A call that returns normally or throws another type fails
    // under its name, and the loop goes on to the next one.
    for (const auto& [name, call] : refused) EXPECT_THROW(call(), std::logic_error) << name;
}

class SessionGameplay : public statetest::StateFixture {};

// Leaving a state has to take its gameplay services along while the session itself goes on. The
// same session then starts a second state, which shows that the slots can be filled again.
TEST_F(SessionGameplay, AStateThatWasLeftIsGoneWithItsPoolsAndItsWorld) {
    start();
    ASSERT_NE(game::Factories::blueShotFactory, nullptr);
    ASSERT_NE(game::GameplayWorld::current(), nullptr);
    // Frozen on purpose: an unfrozen timeline after the change then proves a reset and not just an
    // untouched default.
    game::Level::freezeTimeline();
    std::weak_ptr<FingerState> left = state;
    // The fixture's reference goes first, or the state would outlive the change and left could not
    // expire.
    state.reset();
    engine.setState(std::make_shared<game::App>());
    EXPECT_TRUE(left.expired());
    EXPECT_EQ(FingerState::state(), nullptr);
    EXPECT_EQ(game::GameplayWorld::current(), nullptr);
    EXPECT_EQ(game::Factories::blueShotFactory, nullptr);
    EXPECT_EQ(game::Factories::safeGroundFactory, nullptr);
    EXPECT_FALSE(game::Level::isTimelineFrozen());
    // The next state starts its own gameplay, unfrozen, with new pools.
    auto& next = start();
    EXPECT_EQ(FingerState::state(), &next);
    EXPECT_NE(game::Factories::blueShotFactory, nullptr);
}

TEST_F(SessionGameplay, TheSessionLeavesTheRunningStateBeforeItsServicesEnd) {
    start();
    run(3);
    std::vector<std::string> ended;
    // Taken with the gameplay running, yet it lists the game-wide services alone: the three
    // gameplay names are put in front of it by hand below.
    auto wide = session->services();
    std::reverse(wide.begin(), wide.end());
    session->setEndObserver([&](const std::string& name) { ended.push_back(name); });
    std::weak_ptr<FingerState> running = state;
    state.reset();
    // Ended here and not by the fixture's teardown, because the observer writes to the local
    // vector ended, which is gone once the test returns.
    session.end();
    EXPECT_TRUE(running.expired()) << "the state went with the session";
    // The state's gameplay ended with it, last started first, then the game-wide services, the platform last.
    std::vector<std::string> expected = {"Level.freezedLevelTimeline", "Factories", "FingerState.state"};
    expected.insert(expected.end(), wide.begin(), wide.end());
    EXPECT_EQ(ended, expected);
    EXPECT_EQ(ended.back(), "Platform");
}

TEST_F(SessionGameplay, ARocketInFlightAtTheLeaveLeavesNoDarkeningBehindAndTheNextStateDarkensItsOwn) {
    using game::PowerSpiritAttackRocket;
    start();
    run(2);
    game::Thing::create<PowerSpiritAttackRocket>(eng::Ref<game::Thing>{}, 80, 120);
    run(5);
    ASSERT_NE(PowerSpiritAttackRocket::highlight(), nullptr);
    // The test still holds state across this call, so the highlight is cleared by leaving the
    // state and not by the state's destruction.
    state->changeState(std::make_shared<game::App>());
    EXPECT_EQ(PowerSpiritAttackRocket::highlight(), nullptr) << "forgotten as the state is left";
    state.reset();
    auto& next = start();
    run(2);
    game::Thing::create<PowerSpiritAttackRocket>(eng::Ref<game::Thing>{}, 80, 120);
    run(20);
    // Looked up in the new state and then compared with the static pointer: the pointer must name
    // the highlight that this state really holds, not one from the state before.
    auto dark = next.first<PowerSpiritAttackRocket::BlackHighlight>();
    ASSERT_NE(dark, nullptr) << "a highlight of its own";
    EXPECT_EQ(dark.get(), PowerSpiritAttackRocket::highlight());
    EXPECT_NEAR(dark->alpha(), 0.8, 1e-9);
}

}  // namespace
