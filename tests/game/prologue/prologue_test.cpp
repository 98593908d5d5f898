// The prologue's ceremony: the altars' rows and the villain's chances with a scripted random source, the
// crowd's cap, the villain's comings, and the one continue to the Ruins.
#include "game/levels/prologue/Prologue.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "game/FingerState.hpp"
#include "game/adornments/people/ObservingDude.hpp"
#include "game/adornments/people/bossIntro/WalkingBoss.hpp"
#include "game/items/AltarBase.hpp"
#include "game/items/BossAltar.hpp"
#include "game/items/WishAltarBase.hpp"
#include "game/levels/LevelEntry.hpp"
#include "tests/game/levels/LevelFixture.hpp"

namespace {

using game::Prologue;

// Plays the prologue on the level fixture with its random source replaced by a queue, so a test
// decides each altar's row, jitter and villain's chance by the order of the numbers it queues.
class PrologueCeremony : public leveltest::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The Ruins entry is made first because the prologue's entry takes it as the level that
        // follows; the continue test expects to land on this same object.
        ruins = std::make_shared<game::LevelEntry>("Ruins", "Quiet", "img", 1, nullptr, 0, 0, 300);
        auto prologueEntry = std::make_shared<game::LevelEntry>("Prologue", "Prologue", "img", 0, ruins, 0, 0,
                                                                game::LevelEntry::NO_PAR_TIME);
        start(prologueEntry);
        run(1);
        // A plain pointer into the running state's level: it owns nothing and is good only while
        // that level lives.
        prologue = dynamic_cast<Prologue*>(state->level().get());
        ASSERT_NE(prologue, nullptr);
        // Draws come from the front of the queue. An empty queue gives 0.5, so a test can leave
        // out values that don't matter; a forgotten value passes unnoticed in the same way.
        prologue->draw = [this] {
            if (draws.empty()) return 0.5;
            const double u = draws.front();
            draws.pop_front();
            return u;
        };
    }
    /// The newest live altar of the kind.
    template <typename T>
    std::shared_ptr<T> newest() {
        // Takes the last of the live objects as the newest, so it relies on them being listed in
        // the order they were made.
        auto all = live<T>();
        return all.empty() ? nullptr : all.back();
    }
    /// A new wish altar from the draws given (row, jitter, and the villain's chance when it is drawn), whose
    /// button is then charged.
    void chargedWishAltar(std::initializer_list<double> u) {
        // Appends behind whatever is still queued: values left over from an earlier altar would be
        // taken first and shift the meaning of these.
        draws.insert(draws.end(), u);
        prologue->generateAltar();
        auto altar = newest<game::WishAltarBase>();
        ASSERT_NE(altar, nullptr);
        ASSERT_NE(altar->signalOnCharged(), nullptr);
        // Dispatching the signal by hand stands for the finger resting on the button until it is
        // charged.
        altar->signalOnCharged()->dispatch();
    }

    std::shared_ptr<game::LevelEntry> ruins;
    Prologue* prologue = nullptr;
    std::deque<double> draws;
};

// The expected chance goes 0.6, 0.8, 0.9: each charge halves what is missing to 1. The villain's
// altar then puts it back to 0.6.
TEST_F(PrologueCeremony, TheVillainsChanceGrowsWithEachChargedWishAndFallsBackAtEachOfHisAltars) {
    prologue->setCurrentState(Prologue::State::WishLine);
    EXPECT_DOUBLE_EQ(prologue->chanceToAppearBoss(), 0.6);
    // A lower-row altar before any wish was granted: no chance drawn at all.
    draws = {0.1, 0.5, 0.0};
    // Takes 0.1 for the row and 0.5 for the jitter, and must leave the 0.0, which would have
    // brought the villain had it been drawn.
    prologue->generateAltar();
    EXPECT_FALSE(prologue->generateBossNext());
    EXPECT_EQ(draws.size(), 1u) << "the villain's chance is not drawn before a wish";
    EXPECT_DOUBLE_EQ(prologue->chanceDown(), 0.475);
    auto first = newest<game::WishAltarBase>();
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->y(), Prologue::LOWER_ROW, Prologue::ROW_JITTER);

    // Drops the unused 0.0, which the next altar would otherwise take as its row.
    draws.clear();
    first->signalOnCharged()->dispatch();
    EXPECT_TRUE(prologue->bossCanAppear());
    EXPECT_DOUBLE_EQ(prologue->chanceToAppearBoss(), 0.8);
    chargedWishAltar({0.9, 0.5});  // the upper row
    EXPECT_DOUBLE_EQ(prologue->chanceToAppearBoss(), 0.9);
    EXPECT_DOUBLE_EQ(prologue->chanceDown(), 0.525);
    EXPECT_NEAR(newest<game::WishAltarBase>()->y(), Prologue::UPPER_ROW, Prologue::ROW_JITTER);

    // A lower-row altar now draws the villain: 0.85 is under 0.9.
    draws = {0.0, 0.5, 0.85};
    // This call still makes a wish altar and just marks the villain as next; his own altar comes
    // from the following call, which takes a single draw for its jitter.
    prologue->generateAltar();
    EXPECT_TRUE(prologue->generateBossNext());
    draws = {0.25};
    prologue->generateAltar();
    auto bossAltar = newest<game::BossAltar>();
    ASSERT_NE(bossAltar, nullptr);
    EXPECT_NEAR(bossAltar->y(), Prologue::LOWER_ROW - 1, 1e-9) << "the lower row, 438 + 4 x 0.25 - 2";
    EXPECT_TRUE(prologue->isBossAlive());
    EXPECT_FALSE(prologue->generateBossNext());
    EXPECT_DOUBLE_EQ(prologue->chanceToAppearBoss(), 0.6);
    ASSERT_NE(prologue->walkingBoss(), nullptr);

    // While his altar is on its way no other comes, however likely.
    draws = {0.0, 0.5, 0.0};
    // A chance draw of 0.0 is under 0.6, so it is the altar still alive that keeps the villain
    // from being chosen.
    prologue->generateAltar();
    EXPECT_FALSE(prologue->generateBossNext());
}

TEST_F(PrologueCeremony, AVillainsAltarGoneLetsAnotherComeAndTheVillainIsMadeAnewOnlyOnceHeIsGone) {
    prologue->setCurrentState(Prologue::State::WishLine);
    chargedWishAltar({0.9, 0.5});
    // The first call uses all three values and picks the villain; the second finds the queue
    // empty, so his altar gets the default 0.5 as jitter.
    draws = {0.0, 0.5, 0.0};
    prologue->generateAltar();
    prologue->generateAltar();
    auto villain = live<game::WalkingBoss>();
    ASSERT_EQ(villain.size(), 1u);
    // Kills the altar but not the villain: isBossAlive must turn false although he still walks, so
    // it follows the altar. The frame after it lets the removal take effect.
    newest<game::BossAltar>()->kill();
    run(1);
    EXPECT_FALSE(prologue->isBossAlive()) << "an altar removed uncharged lets another come";

    draws = {0.0, 0.5, 0.0};
    prologue->generateAltar();
    prologue->generateAltar();
    EXPECT_EQ(live<game::WalkingBoss>().size(), 1u) << "the same villain begs again";
    EXPECT_EQ(live<game::WalkingBoss>().front(), villain.front());

    newest<game::BossAltar>()->kill();
    // This time both go before the frame runs, so the prologue has no villain left to use again.
    villain.front()->kill();
    run(1);
    EXPECT_EQ(prologue->walkingBoss(), nullptr);
    draws = {0.0, 0.5, 0.0};
    prologue->generateAltar();
    prologue->generateAltar();
    auto again = live<game::WalkingBoss>();
    ASSERT_EQ(again.size(), 1u) << "a villain removed is made anew";
    // The list from the start still holds the old villain, so his address can't be reused and the
    // comparison really tells two objects apart.
    EXPECT_NE(again.front(), villain.front());
}

TEST_F(PrologueCeremony, TheWishLineBringsAnAltarEveryThreeSecondsAndACrowdOfAtMostTwenty) {
    // Four seconds without a wish line: longer than the interval between altars, so the first one
    // is already due when the state changes.
    runFor(4);
    EXPECT_TRUE(live<game::WishAltarBase>().empty()) << "no altars before the first wish";
    EXPECT_EQ(prologue->observingDudes(), 0);
    prologue->setCurrentState(Prologue::State::WishLine);
    run(1);
    EXPECT_EQ(live<game::WishAltarBase>().size(), 1u) << "more than 3 s have passed: the first comes at once";
    // One frame and 2.9 s stay just short of the three seconds; the 0.2 s that follow step over
    // them.
    runFor(2.9);
    EXPECT_EQ(live<game::WishAltarBase>().size(), 1u);
    runFor(0.2);
    EXPECT_EQ(live<game::WishAltarBase>().size(), 2u);
    runFor(20);
    EXPECT_EQ(prologue->observingDudes(), Prologue::MAX_NUMBER_OF_OBSERVING_DUDES);
    EXPECT_LE(live<game::ObservingDude>().size(), 20u);
    EXPECT_EQ(prologue->minionsLeft(), 1) << "the devotee alone holds the burst";
    EXPECT_EQ(prologue->burstsEnded(), 0);
}

// The skip figure released during the villain's scene asks for a second continue: one save, one new state.
TEST_F(PrologueCeremony, ASecondContinueChangesNothing) {
    // Both calls come before a frame runs, so the second one meets the same old state as the
    // first.
    auto* before = engine.state();
    state->endWinContinue();
    state->endWinContinue();
    run(1);
    auto* next = dynamic_cast<game::FingerState*>(engine.state());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(engine.state(), before);
    EXPECT_EQ(next->levelEntry(), ruins);
    EXPECT_TRUE(ruins->unlocked());
    auto* after = engine.state();
    // Two more frames give a second change of state, had one been queued, the time to show itself.
    run(2);
    EXPECT_EQ(engine.state(), after) << "the second call made no state of its own";
}

}  // namespace
