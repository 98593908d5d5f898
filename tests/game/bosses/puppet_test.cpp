// The villain's puppet: his animations and the one delayed call, his speech, and what nothing can do to him.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/GlobalSignals.hpp"
#include "game/Thing.hpp"
#include "game/enemies/pieces/DaddyHimself.hpp"
#include "game/hud/vfx/HudVfxChatBox.hpp"
#include "tests/game/bosses/BossFixture.hpp"

namespace {

using game::DaddyHimself;
using View = DaddyHimself::View;

// Makes puppets on demand instead of one in SetUp, because the table tests need a fresh one for
// each row, free of the view, call or speech left by the row before.
class Puppet : public bosstest::BossFixture {
  protected:
    std::shared_ptr<DaddyHimself> make(double x = 80, double y = 120) {
        auto d = game::Thing::create<DaddyHimself>();
        d->setPosition(x, y);
        // One frame lets him take his first update at his new place before a test looks at him.
        run(1);
        return d;
    }
};

// He keeps at most one delayed call, and it belongs to the view that set it. A new view drops the
// old call, so a laugh's end cannot interrupt the shoot that replaced it; a call that does run is
// cleared, so it cannot run again.
TEST_F(Puppet, ViewChangesDropThePendingCallAndEachCallRunsOnce) {
    struct Check {
        // The times add up along the row: 1.9, 0.2 and 3 look at 1.9 s, 2.1 s and 5.1 s after the
        // action.
        double after;  // seconds of game time since the previous check (or the action)
        View view;
    };
    struct Row {
        std::string name;
        // Takes the fixture as well, so that a row can run frames between two actions.
        std::function<void(Puppet&, DaddyHimself&, std::vector<std::string>&)> act;
        std::vector<Check> checks;
        std::vector<std::string> calls;
    };
    // Completion functions that log and then idle, as the machines pass the puppet's own idle.
    auto idleLogging = [](DaddyHimself& d, std::vector<std::string>& calls, std::string tag) {
        // The puppet and the list are captured by reference and must outlive the pending call,
        // which they do as locals of the loop below. The tag is copied because the parameter ends
        // with this function.
        return [&d, &calls, tag] {
            calls.push_back(tag);
            d.idle();
        };
    };
    const std::vector<Row> table = {
        {"a laugh left alone idles after its 2 s",
         [&](Puppet&, DaddyHimself& d, auto& calls) { d.laugh(idleLogging(d, calls, "laugh")); },
         {{1.9, View::Laugh}, {0.2, View::Idle}, {3, View::Idle}},
         {"laugh"}},
        {"laugh then shoot: the shoot's own completion comes, the laugh's never",
         [&](Puppet& f, DaddyHimself& d, auto& calls) {
             // This call would be due after 2 s. The shoot comes after 1 s, and the checks go on
             // well past the 2 s to show that the laugh's call is really gone.
             d.laugh(idleLogging(d, calls, "laugh"));
             f.runFor(1);
             d.shoot([&calls] { calls.push_back("shoot"); });
         },
         {{0.1, View::Shoot}, {3, View::Shoot}},
         {"shoot"}},
        {"shoot then repair before the clip ends: the repair stays",
         [&](Puppet& f, DaddyHimself& d, auto& calls) {
             d.shoot(idleLogging(d, calls, "shoot"));
             // Three frames are about 0.05 s, still inside the shoot's clip, so its completion is
             // pending when the repair replaces it.
             f.run(3);
             d.repair();
         },
         {{0.5, View::Repair}, {3, View::Repair}},
         {}},
        {"a laugh with no function loops on",
         [&](Puppet&, DaddyHimself& d, auto&) { d.laugh(); },
         {{5, View::Laugh}},
         {}},
        {"a recharge idles at the end of its clip",
         [&](Puppet&, DaddyHimself& d, auto& calls) { d.recharge(idleLogging(d, calls, "recharge")); },
         {{0.1, View::Recharging}, {1, View::Idle}},
         {"recharge"}},
        {"a saucer hit shows a still for 0.1 s, then the hurt clip",
         [&](Puppet&, DaddyHimself& d, auto& calls) {
             d.saucerHit([&d, &calls] {
                 // The call itself changes the view, as the completion functions in play do; the
                 // hurt view must survive the call that set it.
                 calls.push_back("hit");
                 d.saucerHurt();
             });
         },
         {{0.05, View::SaucerHit}, {0.1, View::SaucerHurt}, {2, View::SaucerHurt}},
         {"hit"}},
        {"a call that is no view change still runs once",
         [&](Puppet&, DaddyHimself& d, auto& calls) { d.laugh([&calls] { calls.push_back("plain"); }, 0.5); },
         {{1, View::Laugh}, {2, View::Laugh}},
         {"plain"}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        auto d = make();
        std::vector<std::string> calls;
        row.act(*this, *d, calls);
        for (const auto& check : row.checks) {
            runFor(check.after);
            EXPECT_EQ(d->view(), check.view) << "after " << check.after << " s more";
        }
        // Compares order and number together, so a call that is missing, repeated or from a
        // dropped view fails the row.
        EXPECT_EQ(calls, row.calls);
        EXPECT_FALSE(d->hasDelayedCall());
        d->kill();
        run(1);
    }
}

TEST_F(Puppet, TheDelayedCallRunsOnTheSlowedGameClock) {
    auto d = make();
    // The show starts first, so the whole 0.2 s of the call's delay is counted on the slowed
    // clock.
    state->startBossShow("ZAV BRINGS TODAY", "The Rock Machine");
    int calls = 0;
    d->laugh([&calls] { ++calls; }, 0.2);
    runFor(1.5);  // 0.15 s of game time at a tenth of the speed
    EXPECT_EQ(calls, 0);
    // At least another 0.1 s of game time, which brings the total to 0.25 s or more and past the
    // delay.
    runFor(1);
    EXPECT_EQ(calls, 1);
}

// The count of queued lines includes the one being spoken: a single line gives 1, and three lines
// give 3 with the first as the current one.
TEST_F(Puppet, HisSpeechQueuesReplacesAndEnds) {
    auto d = make();
    ASSERT_TRUE(d->chatBox());
    const auto& box = *d->chatBox();
    EXPECT_EQ(box.voiceLabel(), "boss");
    EXPECT_FALSE(box.skippable) << "a tap does not skip him";

    // A list of one line always queues that line.
    for (int seed = 1; seed <= 5; ++seed) {
        // Several seeds, because the random pick from a list of one has to land on its only entry
        // whatever the draw.
        eng::seedRandom(seed);
        d->shutUp();
        d->addRandomSpeak({"Only this"});
        EXPECT_EQ(box.currentLine(), "Only this");
        EXPECT_EQ(box.queuedLines(), 1u);
    }
    // changeSpeak over three queued lines drops all three.
    d->shutUp();
    d->addMultipleSpeak({"one", "two", "three"});
    EXPECT_EQ(box.queuedLines(), 3u);
    EXPECT_EQ(box.currentLine(), "one");
    // Unlike adding a line, this clears the queue first and speaks at once, so "four" does not
    // wait behind the others.
    d->changeSpeak("four");
    EXPECT_EQ(box.queuedLines(), 1u);
    EXPECT_EQ(box.currentLine(), "four");
    d->shutUp();
    EXPECT_FALSE(d->isTalking());
}

TEST_F(Puppet, HeTalksThroughTheLastDelayTypingAtFourTimesHisLetterTime) {
    auto d = make();
    // Twelve characters, but the space costs no time, hence the 11 in the expected duration.
    const std::string line = "Hello darlin";  // 11 letters that cost time
    d->addSpeak(line);
    const auto& box = *d->chatBox();
    // Waits out the bubble's opening, so that the measured time covers the typing alone.
    const int opened = runUntil([&] { return !box.shownText().empty(); });
    ASSERT_GT(opened, 0);
    const int typed = runUntil([&] { return box.shownText() == line; });
    EXPECT_NEAR(typed * DT, 11 * 4 * DaddyHimself::SEC_PER_LETTER, 3 * DT);
    // The two waits bracket the delay: 0.1 s before its end he still talks, and 0.1 s after it he
    // no longer does.
    runFor(DaddyHimself::SPEAK_DELAY - 0.1);
    EXPECT_TRUE(d->isTalking()) << "still holding his last line";
    runFor(0.2);
    EXPECT_FALSE(d->isTalking()) << "the line is dropped after its delay";
}

TEST_F(Puppet, TheBubbleHangsAboveHimOrBelowNearTheTopEdge) {
    struct Row {
        double screenY;
        double bubbleY;
    };
    // The bubble normally hangs 30 px above him, as 120 gives 90 and 31 gives 1. At 25 that would
    // be -5, off the top of the view, so it goes 20 px below him instead, to 45.
    for (const Row row : {Row{120, 90}, Row{31, 1}, Row{25, 45}, Row{5, 25}}) {
        SCOPED_TRACE(row.screenY);
        auto d = make(80, row.screenY);
        d->addSpeak("Surprise surprise!", DaddyHimself::SEC_PER_LETTER, 5);
        runFor(0.5);
        EXPECT_NEAR(d->chatBox()->x(), 80, 1e-9);
        EXPECT_NEAR(d->chatBox()->y(), row.bubbleY, 1e-9);
        d->kill();
        run(2);
    }
}

// He is scenery for the machines: without a body, deaf to hits and to the signal that clears the
// field, and kept alive outside the view. He must leave by his owner's hand alone, and without
// paying points.
TEST_F(Puppet, NothingHurtsTouchesOrClearsHim) {
    auto d = make(80, 1000);  // far below the view
    EXPECT_FALSE(d->isActive()) << "no body: no contacts, no target";
    EXPECT_FALSE(d->hit(50));
    EXPECT_EQ(d->life(), 1);
    state->globalSignals()->everyoneShouldDieSignal.dispatch();
    runFor(1);
    EXPECT_FALSE(d->killed()) << "he outlives the clearing of the field and the view";
    // Taken before his death, so that the last check looks at the same bubble.
    auto box = d->chatBox();
    d->die(true);
    EXPECT_EQ(state->scoreBuffer(), 0) << "no points";
    run(2);
    EXPECT_TRUE(box->kill()) << "his bubble goes with him";
}

}  // namespace
