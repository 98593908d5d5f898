// Zav and his fingers: the opening speech with its flashes while the player cannot act, the fight's start,
// the dashes, a finger's cycle, and the end of the game with its two outcomes.
#include "game/enemies/bosses/zav/Zav.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Clock.hpp"
#include "engine/core/Ref.hpp"
#include "engine/framework/Engine.hpp"
#include "game/App.hpp"
#include "game/CustomRenderer.hpp"
#include "game/Finger.hpp"
#include "game/Thing.hpp"
#include "game/database/Database.hpp"
#include "game/enemies/bosses/zav/ZavFinger.hpp"
#include "game/enemies/bosses/zav/ZavFingerGhost.hpp"
#include "game/levels/Level.hpp"
#include "game/utils/Vector2D.hpp"
#include "tests/game/bosses/BossFixture.hpp"

namespace {

using game::Zav;
using game::ZavFinger;
using Mode = ZavFinger::Mode;

// Puts Zav into a running gameplay state before each test, idle until start() is called. Tests
// either start him directly to watch the speech or go through toTheFight() to skip it.
class ZavFight : public bosstest::BossFixture {
  protected:
    void SetUp() override {
        BossFixture::SetUp();
        // The hook is shared and outlives a test, so it is set anew here. It counts how often the
        // game leaves for the credits and hands back an empty screen to go to.
        game::FingerState::exits().credits = [this] {
            ++credits;
            return std::make_shared<game::App>();
        };
        auto made = game::Thing::create<Zav>();
        // Only this Ref is kept: the shared pointer ends with SetUp, and from then on the game
        // decides how long Zav lives.
        zav = eng::Ref<Zav>(made);
        run(1);
    }
    void TearDown() override {
        // The hook captured this fixture, so it must be emptied before the fixture is destroyed.
        game::FingerState::exits().credits = nullptr;
        BossFixture::TearDown();
    }
    // Does not check for null, so it may be used only while Zav is still in the game.
    Zav& z() { return *zav.get(); }
    // Plays the whole opening. The limit of 20000 frames is about 312 s of play, and a failed wait
    // stops this helper but not the test that called it.
    void toTheFight() {
        z().start();
        ASSERT_GT(runUntil([&] { return z().running(); }, 20000), 0);
    }
    /// The avatar in the world at (x, y).
    void touchDown(double x, double y) {
        auto& finger = *state->finger();
        finger.screenPos = {x, y};  // the avatar follows the touch point
        finger.setPosition(x, y);
        finger.enterScreen();
    }
    eng::Ref<Zav> zav;
    int credits = 0;
};

TEST_F(ZavFight, HisOpeningSpeechFlashesAsItsTableSaysWhileTouchesDoNothing) {
    EXPECT_TRUE(state->playerControllerDisabled());
    EXPECT_FALSE(z().isActive()) << "nothing can hit or touch him";
    EXPECT_EQ(std::pair(z().screenX(), z().screenY()), std::pair(80.0, 80.0));
    EXPECT_EQ(z().currentView(), Zav::VIEW_TALK);
    // Flashes shown before the speech are left out by starting the comparison at this index.
    const auto flashesBefore = shown.flashes.size();
    z().start();
    // The wait ends while he is getting up, between the two parts of the speech, to show that the
    // player is still locked out at that point. Control comes back only when the fight runs.
    ASSERT_GT(runUntil([&] { return z().phase() == Zav::Phase::GettingUp; }, 20000), 0);
    EXPECT_TRUE(state->playerControllerDisabled());
    EXPECT_EQ(
        events("HudVfxChatBox"),
        (std::vector<std::string>{"So far...", "You've been able to beat each...", "Of my robot minions...",
                                  "Their power... is not just eletricity...", "It comes... from my wish...",
                                  "I shall not give up!  You will fall!"}));
    ASSERT_GT(runUntil([&] { return z().running(); }, 20000), 0);
    EXPECT_FALSE(state->playerControllerDisabled());
    EXPECT_EQ(events("HudVfxChatBox").back(), "FACE ME, GOD OF NO ONE!");
    EXPECT_EQ(events("HudVfxBossName"), std::vector<std::string>{"THE FINAL BATTLE"});
    // Holds only the colour and length of a flash, so the whole list can be compared at once. When
    // the flashes come is left to the check of the pair below.
    struct Flash {
        std::uint32_t color;
        double seconds;
        bool operator==(const Flash&) const = default;
    };
    std::vector<Flash> flashes;
    for (auto i = flashesBefore; i < shown.flashes.size(); ++i)
        flashes.push_back({shown.flashes[i].color, shown.flashes[i].seconds});
    EXPECT_EQ(
        flashes,
        (std::vector<Flash>{
            {0xFF12FF, 3}, {0xFF12FF, 0.3}, {0xFF12FF, 0.3}, {0xFF12FF, 2}, {0xFFFFFF, 0.5}, {0xFF12FF, 1}}));
    // The second of the pair comes 0.22 s of game time after the first.
    const auto& pair1 = shown.flashes[flashesBefore + 1];
    const auto& pair2 = shown.flashes[flashesBefore + 2];
    EXPECT_NEAR(static_cast<double>(pair2.frame - pair1.frame) * DT, 0.22, 2 * DT);
    // The fingers come, in the order of their rest points.
    const auto fingers = z().fingers();
    ASSERT_EQ(fingers.size(), 4u);
    const std::vector<std::pair<double, double>> rests = {{35, 80}, {65, 40}, {105, 35}, {135, 70}};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(std::pair(fingers[i]->centerX(), fingers[i]->centerY()), rests[i]);
}

// Covers when Zav can be hurt, then follows two dashes. The first starts at the middle and must go
// left, which leaves him below 80 and so sends the second to the right.
TEST_F(ZavFight, NothingHurtsHimBeforeTheFightNorDuringADashAndHisDashesAlternateSides) {
    // A few frames pass with no life left, which would be enough for a death if the check were
    // already on.
    z().setLife(0);
    run(3);
    EXPECT_FALSE(z().isDying()) << "he cannot die before he fights";
    EXPECT_FALSE(z().killed());
    // Life must be restored before the fight starts, or he would begin dying at once.
    z().setLife(Zav::LIFE);

    // The limit is strict: 80 itself counts as the right half and sends him left, while 79.99
    // sends him right.
    EXPECT_FALSE(Zav::dashesRight(80)) << "from the middle he goes left";
    EXPECT_TRUE(Zav::dashesRight(79.99));
    EXPECT_FALSE(Zav::dashesRight(120));

    toTheFight();
    // The first dash comes at the first update of the fight, from x 80: to the left, body out of the space.
    EXPECT_LE(runUntil([&] { return z().dashes() == 1; }, 2), 1);
    EXPECT_EQ(z().dashes(), 1);
    EXPECT_TRUE(z().dashing());
    EXPECT_FALSE(z().isActive());
    // Positions are in the world, so the camera is added to his screen x of 80.
    const double from = state->cameraPosition().x + 80;
    ASSERT_GT(runUntil([&] { return !z().dashing(); }, 2000), 0);
    EXPECT_TRUE(z().isActive()) << "back in the space when the dash ends";
    // After the dash this reads as where he has landed. A move of 45 to 60 px from 80 puts him
    // between 20 and 35 on the screen.
    const double moved = z().xStartedRunning() - from;
    EXPECT_LE(moved, -45);
    EXPECT_GE(moved, -60);
    // Below 80, the next one goes right.
    const double before = z().xStartedRunning();
    ASSERT_GT(runUntil([&] { return z().dashes() == 2; }, 20000), 0);
    ASSERT_GT(runUntil([&] { return !z().dashing(); }, 2000), 0);
    EXPECT_GE(z().xStartedRunning() - before, 45);
}

// Takes one finger, without Zav, through its whole cycle: dropping in, waiting, turning, stabbing
// and dropping in again.
TEST_F(ZavFight, AFingerWaitsFiringFansAndStabsOnlyWithTheAvatarInTheWorldAimingWhereItWasWhenItTurned) {
    auto made = game::Thing::create<ZavFinger>(std::string(ZavFinger::TEXTURE_FINGER), 35, 80);
    eng::Ref<ZavFinger> ref(made);
    ZavFinger& f = *made;
    // From here only the game keeps the finger alive. The plain reference f depends on that, and
    // the Ref is asked at the end whether it held.
    made.reset();
    run(1);
    EXPECT_EQ(f.mode(), Mode::Reappear);
    EXPECT_EQ(std::pair(f.screenX(), f.screenY()), std::pair(35.0, -50.0));
    EXPECT_FALSE(f.isActive()) << "the blade is out of the space";
    ASSERT_GT(runUntil([&] { return f.mode() == Mode::Wait; }, 1000), 0);
    EXPECT_NEAR(f.timeSinceChanged(), 0, 2 * DT);
    EXPECT_EQ(f.fans(), 1) << "a fan at once";

    // With the avatar out of the world the wait never runs out; the fans go on every 3 to 5 s.
    const double timer = f.timer();
    // 12 s of waiting. With the fan at the start and gaps of 3 to 5 s, at least 1 + 2 = 3 and at
    // most 1 + 4 = 5 fans have been fired.
    run(64 * 12);
    EXPECT_EQ(f.mode(), Mode::Wait);
    EXPECT_EQ(f.timer(), timer);
    EXPECT_GE(f.fans(), 3);
    EXPECT_LE(f.fans(), 5);

    touchDown(120, 200);
    ASSERT_GT(runUntil([&] { return f.mode() == Mode::Prepare; }, 64 * 7), 0);
    // Worked out at the start of the turn from the spot the avatar was put on. The finger must
    // keep this angle until the stab.
    const double expected = game::Vector2D::getAngleValue(120, 200, f.x(), f.y());
    EXPECT_NEAR(f.aimAngle(), expected, 1e-9);
    state->finger()->screenPos = {20, 220};  // moving during the turn changes nothing
    run(10);
    EXPECT_NEAR(f.aimAngle(), expected, 1e-9);
    ASSERT_GT(runUntil([&] { return f.mode() == Mode::Shoot; }, 200), 0);
    EXPECT_NEAR(f.rotation(), expected, 1e-9);
    EXPECT_FALSE(f.visible());
    // The blade: out for a tenth of a second, in for the next tenth, then the finger drops in again.
    int live = 0, frame = 0, firstLive = -1;
    // Steps frame by frame to time the blade. The cap of 100 frames ends the loop should the mode
    // never change.
    while (f.mode() == Mode::Shoot && frame < 100) {
        run(1);
        ++frame;
        if (f.isActive()) {
            ++live;
            if (firstLive < 0) firstLive = frame;
        }
    }
    EXPECT_EQ(f.mode(), Mode::Reappear);
    EXPECT_NEAR(firstLive * DT, 0.1, 2 * DT);
    EXPECT_NEAR(live * DT, 0.1, 2 * DT);
    EXPECT_FALSE(f.isActive());
    // The after-images line the blade, 60 px apart along where it pointed.
    const double r = expected * 3.141592653589793 / 180;
    const auto& ghosts = f.ghosts();
    for (std::size_t i = 0; i < ghosts.size(); ++i) {
        EXPECT_NEAR(ghosts[i]->x() - ghosts[0]->x(), -std::sin(r) * 60 * static_cast<double>(i), 1e-6);
        EXPECT_NEAR(ghosts[i]->y() - ghosts[0]->y(), std::cos(r) * 60 * static_cast<double>(i), 1e-6);
    }
    ASSERT_TRUE(ref.alive());
}

// Follows the death from the last life to the credits, noting the time of each event once and
// comparing the times afterwards.
TEST_F(ZavFight, AtNoLifeTheFingersTrembleAndDieOneByOneAndTheWonGameGoesToTheCredits) {
    toTheFight();
    // Waits for normal speed and the end of a dash, so that he is in the space and can take the
    // blow with nothing else going on.
    ASSERT_GT(runUntil([&] { return state->slowDown() == 1 && !z().dashing(); }, 2000), 0);
    const auto fingers = z().fingers();
    ASSERT_EQ(fingers.size(), 4u);
    // The fingers die during the loop, so they are watched through Refs that can be asked whether
    // they are alive; plain pointers could be left dangling.
    std::vector<eng::Ref<ZavFinger>> refs;
    for (auto* f : fingers) refs.emplace_back(std::static_pointer_cast<ZavFinger>(f->ref().lock()));
    std::vector<std::shared_ptr<eng::Clock>> clocks;  // kept, to ask the game clock about them
    for (auto* f : fingers) clocks.push_back(f->fingerClock());
    // Shows that the clocks are attached now, without which the later check that they are gone
    // would prove nothing.
    for (const auto& c : clocks) EXPECT_TRUE(game::CustomRenderer::instance().gameClock().contains(c.get()));
    const double score = state->scoreLevel();
    z().setLife(0);
    run(1);
    ASSERT_TRUE(z().isDying());
    EXPECT_TRUE(z().isActive()) << "his body stays in the space while he dies";
    for (const auto& f : refs) EXPECT_EQ(f->mode(), Mode::Nan) << "trembling";
    // Times are read from the game clock rather than counted in frames, so slow motion during the
    // death does not shift them.
    const double t0 = game::CustomRenderer::instance().gameClock().elapsed();
    std::vector<double> deaths(4, -1);
    double speech = -1, frozen = -1;
    const auto now = [&] { return game::CustomRenderer::instance().gameClock().elapsed() - t0; };
    // Ends at the credits or after 80 s of frames. A time still at -1 means the event has not been
    // seen, which keeps its first sighting from being overwritten.
    for (int i = 0; i < 64 * 80 && credits == 0; ++i) {
        run(1);
        for (std::size_t k = 0; k < 4; ++k)
            if (deaths[k] < 0 && refs[k].alive() && refs[k]->mode() == Mode::Dead) deaths[k] = now();
        const auto lines = events("HudVfxChatBox");
        if (speech < 0 && !lines.empty() && lines.back() == "That's not fair!") speech = now();
        if (frozen < 0 && game::Level::isTimelineFrozen()) frozen = now();
    }
    // The first finger goes at 2 s and the others 1.5 s apart: 2, 3.5, 5 and 6.5 s.
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(deaths[k], 2 + 1.5 * static_cast<double>(k), 0.05) << k;
    for (const auto& c : clocks)
        EXPECT_FALSE(game::CustomRenderer::instance().gameClock().contains(c.get()))
            << "a dead finger's clock is detached";
    EXPECT_NEAR(speech, 12, 0.4) << "queued at 12 s; the bubble grows back before its first line";
    EXPECT_GT(frozen, speech);
    EXPECT_EQ(credits, 1) << "the credits follow";
    EXPECT_TRUE(state->saved()) << "the result is saved once";
    EXPECT_TRUE(game::Database::isGameFinished());
    EXPECT_EQ(state->scoreLevel(), score) << "he gives no points";
}

// The same death as in the won game, except that the player loses in the middle of the speech. The
// defeat must win over the ending, though the speech itself is not cut short.
TEST_F(ZavFight, ARunWhoseLastLifeGoesInTheDyingSpeechStaysOnTheGameOverScreenUnsaved) {
    toTheFight();
    z().setLife(0);
    ASSERT_GT(runUntil(
                  [&] {
                      return !events("HudVfxChatBox").empty() &&
                             events("HudVfxChatBox").back() == "That's not fair!";
                  },
                  64 * 60),
              0);
    state->beginGameOver();  // his body still hurts on touch: the last life is lost
    ASSERT_GT(runUntil([&] { return events("HudVfxChatBox").back() == "NOOOOOOO!"; }, 64 * 60), 0)
        << "the speech goes on to its last line";
    // Gives the ending 8 s after the last line, so that credits or a save coming late would still
    // be caught.
    run(64 * 8);
    EXPECT_EQ(credits, 0);
    EXPECT_EQ(engine.currentState(), state) << "still the gameplay, on its game-over screen";
    EXPECT_FALSE(state->isRegularGameplay());
    EXPECT_FALSE(state->saved());
    EXPECT_FALSE(game::Database::isGameFinished());
}

}  // namespace
