// Burst 21, the saucer's approach: the saucer waits while four catapults come down; at 13.5 s the field is
// swept and the saucer started.
#include <gtest/gtest.h>

#include "game/CameraDirector.hpp"
#include "game/Finger.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucer.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerPiece.hpp"
#include "game/enemies/minions/RobotoCatapult.hpp"
#include "game/enemies/pieces/DaddyHimself.hpp"
#include "tests/game/forest/ForestFixture.hpp"

namespace {

using Saucer = game::DaddyFlyingSaucer;

class ForestSaucer : public foresttest::ForestFixture {
  protected:
    /// Frames until the burst's own clock has passed the time (a hit's freeze holds it back).
    void runUntil(double seconds) {
        for (int i = 0; i < 64 * 60 && probe().timeNowSeconds() <= seconds; ++i) run(1);
    }
};

// Nothing starts the fight before 13.5 s; the sweep then takes the catapults and their attacks, and leaves
// the saucer with every piece of it; no other entry clears the field while it lives, and it holds the burst.
TEST_F(ForestSaucer, TheSweepAtThirteenAndAHalfSecondsTakesTheCatapultsAndStartsTheSaucerWhichOutlivesIt) {
    auto& l = forest({21});
    state->finger()->setLife(10);  // the catapults' attacks must not end the run first
    int dispatches = 0;
    state->globalSignals()->everyoneShouldDieSignal.add([&] { ++dispatches; });
    runUntil(2.02);
    const auto saucers = live<Saucer>();
    ASSERT_EQ(saucers.size(), 1u);
    const auto saucer = saucers[0];
    EXPECT_EQ(l.assignedBoss(), saucer.get());
    EXPECT_TRUE(state->cameraDirector().moving());
    EXPECT_EQ(l.minionsLeft(), 1);
    runUntil(13.45);
    EXPECT_EQ(saucer->state(), Saucer::State::Off);
    EXPECT_EQ(dispatches, 0);
    EXPECT_FALSE(live<game::RobotoCatapult>().empty());
    const auto pieces = live<game::DaddyFlyingSaucerPiece>().size();
    ASSERT_EQ(live<game::DaddyHimself>().size(), 1u);
    runUntil(13.5);
    EXPECT_EQ(dispatches, 1);
    EXPECT_TRUE(live<game::RobotoCatapult>().empty());
    EXPECT_FALSE(saucer->killed());
    EXPECT_GE(live<game::DaddyFlyingSaucerPiece>().size(), pieces) << "its rings and cockpit stay";
    EXPECT_EQ(live<game::DaddyHimself>().size(), 1u) << "and its puppet";
    runFor(20);
    EXPECT_EQ(dispatches, 1) << "no other sweep while it lives";
    EXPECT_FALSE(saucer->killed());
    EXPECT_EQ(l.burstsEnded(), 0) << "it holds the burst";
}

}  // namespace
