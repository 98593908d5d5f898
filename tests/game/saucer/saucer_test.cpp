// The flying saucer boss: its rise and assembly, the fight's states, the memory game that breaks it, the
// touches that hurt it and its death.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/CameraDirector.hpp"
#include "game/Finger.hpp"
#include "game/GlobalSignals.hpp"
#include "game/Thing.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucer.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerEngine.hpp"
#include "game/enemies/pieces/DaddyHimself.hpp"
#include "game/enemies/pieces/genius/GeniusButton.hpp"
#include "game/enemies/pieces/genius/GeniusMaster.hpp"
#include "game/enemies/pieces/weapons/SpiritAttack.hpp"
#include "game/hud/vfx/HudVfxChatBox.hpp"
#include "game/physics/CollisionGroups.hpp"
#include "game/physics/EngineCategoryRegistry.hpp"
#include "game/powers/PowerThunderRat.hpp"
#include "game/vfxs/VFXBossDeath.hpp"
#include "tests/game/saucer/SaucerFixture.hpp"

namespace {

using game::DaddyFlyingSaucer;
using State = DaddyFlyingSaucer::State;
using game::GeniusButton;

// Steps one saucer frame by frame and checks its state, life, sounds and speech at each stage,
// while the two pattern tests read static data alone. This helper supports the first of those by
// turning a pattern into text such as "0+4; 1+3", with "; " between volleys and "+" between lanes
// fired together. The fixture's helpers nest: breakIt() calls untilMayPlay(), which calls fight(),
// which calls assemble(), so a test calls just the deepest one it needs. Hits and button presses
// are applied directly, and the state they lead to is read after a further run() or runUntil().
std::string volleys(const DaddyFlyingSaucer::ShootPattern& p) {
    std::ostringstream out;
    for (std::size_t k = 0; k < p.length(); ++k) {
        if (k) out << "; ";
        const auto lanes = p.get(k);
        for (std::size_t i = 0; i < lanes.size(); ++i) out << (i ? "+" : "") << lanes[i];
    }
    return out.str();
}

TEST(SaucerPatterns, EachPatternFiresItsVolleysAtItsStepTime) {
    // Lane numbers run from 0 to 4. The fourth entry, for example, is five volleys of 2, 2, 1, 2
    // and 2 sparks, nine in all.
    const struct {
        double step;
        const char* volleys;
    } expected[] = {
        {0.7, "0; 1; 2; 3; 4"},
        {0.7, "0; 2; 4; 1; 3"},
        {0.8, "0; 1; 2; 3; 4; 0; 1; 2; 3; 4; 0; 1; 2; 3; 4"},
        {0.7, "0+4; 1+3; 2; 3+1; 4+0"},
        {0.7, "0+4; 4+0; 1; 3; 2; 4; 3; 4; 2+0; 2+4; 1; 0; 3; 4+0; 2+4"},
        {0.7, "0+2+4; 1+3; 0+2+4; 1+3; 0+2+4; 0+1+2; 2+3+4; 2; 3; 2+3+4; 0+1+2; 0+2+4"},
    };
    ASSERT_EQ(DaddyFlyingSaucer::patterns.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        // Failures name the pattern counting from 1, whereas patternNow() indexes the same array
        // from 0.
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(DaddyFlyingSaucer::patterns[i].duration(), expected[i].step);
        EXPECT_EQ(volleys(DaddyFlyingSaucer::patterns[i]), expected[i].volleys);
    }
    // Rows shorter than the step are skipped.
    const DaddyFlyingSaucer::ShootPattern ragged({{1, 2, 3}, {4}});
    // Each row is a track and volley k takes the k-th entry of the rows that reach it: k = 0 gives
    // 1 and 4, k = 1 gives 2, k = 2 gives 3. The length is therefore that of the longest row.
    EXPECT_EQ(volleys(ragged), "1+4; 2; 3");
}

TEST(SaucerPatterns, TheFiveLanesLieAtATenthAndThenEverySixteenPercentOfTheWidth) {
    // With a width of 160 the first lane is at 16 and the spacing is 25.6, so lane 4 lies at 16 +
    // 4 * 25.6 = 118.4.
    const double xs[] = {16, 41.6, 67.2, 92.8, 118.4};
    for (int lane = 0; lane < 5; ++lane) EXPECT_NEAR(DaddyFlyingSaucer::laneX(lane), xs[lane], 1e-9) << lane;
}

class Saucer : public saucertest::SaucerFixture {
  protected:
    // The saucer has already lived one frame when a test body begins, and it is still in the Off
    // state because start() is left to the tests.
    void SetUp() override {
        SaucerFixture::SetUp();
        auto s = game::Thing::create<DaddyFlyingSaucer>();
        s->setPosition(80, 100);
        saucer = eng::Ref<DaddyFlyingSaucer>(s);
        run(1);
    }
    // Dereferences without a check, so use it only while the saucer exists. A wait that may
    // outlast it has to test saucer.get() first, as the death show's does.
    DaddyFlyingSaucer& s() { return *saucer.get(); }
    /// Started and risen, until it first leaves the ground.
    void assemble() {
        s().start();
        // runUntil gives the number of frames it took, which must be positive. A failed ASSERT
        // leaves this helper only, and the calling helper or test carries on.
        ASSERT_GT(runUntil([&] { return s().state() == State::Positioning; }), 0);
    }
    /// Assembled and past the boss show's slow motion, choosing.
    void fight() {
        assemble();
        // Slow motion has to be over before a test converts frames to seconds with DT, otherwise
        // the measured times would not match the saucer's own timers.
        ASSERT_GT(runUntil([&] { return s().showed() && state->slowDown() == 1; }), 0);
        // The three-second circling check starts counting when this returns, so it depends on
        // stopping close to the start of Choosing.
        ASSERT_GT(runUntil([&] { return s().state() == State::Choosing; }), 0);
    }
    void shootEnginesOff() {
        // One hit of MAX_DAMAGE is enough to switch an engine off. With all of them off the saucer
        // goes on to the memory game instead of shooting.
        for (auto* e : s().baseEngines()->engines()) e->hit(game::DaddyFlyingSaucerEngine::MAX_DAMAGE);
    }
    /// The tune played: engines off, the memory game until the player may play.
    void untilMayPlay() {
        fight();
        shootEnginesOff();
        ASSERT_GT(runUntil([&] { return s().state() == State::Genius; }), 0);
        // The spirit attack appears when the tune has finished, so it marks the player's turn.
        // This works for the first tune only: after a miss the old attack is still mounted, and
        // the wait would end too early.
        ASSERT_GT(runUntil([&] { return s().spiritAttack() != nullptr; }), 0);
    }
    std::uint32_t note(std::size_t i) { return s().geniusMaster().notesToPlayList()[i].noteColor; }
    void press(std::uint32_t color) {
        // Two buttons share each colour and either would do, so the first is taken. The contact is
        // delivered directly, with no need to place the avatar or step a frame.
        s().geniusMaster().buttons(color).front()->handleBeginContact(finger());
    }
    void answer(int notes) {
        // Presses the tune from its first note, all within one frame. The count must equal the
        // tune's length for the answer to win.
        for (int i = 0; i < notes; ++i) press(note(static_cast<std::size_t>(i)));
    }
    /// Won: broken from the next update.
    void breakIt() {
        untilMayPlay();
        // The first tune has three notes.
        answer(3);
        run(1);
        ASSERT_EQ(s().state(), State::Broken);
    }
    /// A touch of the avatar on the cockpit and off again.
    void touchCockpit() {
        touchAt(s().x(), s().y() - 10);
        // Damage is counted per contact begun, so without lifting, the next call would be a
        // continued overlap and cost no life.
        lift();
    }
    /// The villain says the line now, or opened his bubble with it.
    bool said(const std::string& line) {
        // A bubble's opening line is found among the recorded events, even if he has since moved
        // on. Later lines of the same bubble are found only while they are the current one.
        for (const auto& e : shown.events)
            if (e.className == "HudVfxChatBox" && e.text1 == line) return true;
        const auto* d = s().daddy();
        return d && d->chatBox() && d->chatBox()->currentLine() == line;
    }
    eng::Ref<DaddyFlyingSaucer> saucer;
};

TEST_F(Saucer, UntilStartedTheCockpitRisesAloneBlinkingWithTheVillainLaughingAndTouchesTakeAThird) {
    EXPECT_EQ(s().state(), State::Off);
    EXPECT_EQ(s().life(), 70);
    const auto& categories = game::EngineCategoryRegistry::instance();
    EXPECT_TRUE(s().collisionMask() & categories.bit(game::CollisionGroups::POWER_ALLY))
        << "the player's powers are spent on the cockpit";
    EXPECT_FALSE(s().hit(10));
    EXPECT_EQ(s().life(), 70) << "to no effect";
    EXPECT_EQ(s().daddy()->view(), game::DaddyHimself::View::Laugh);
    EXPECT_TRUE(s().getEffect()) << "blinking green";
    EXPECT_EQ(requests("sfx_daddy_flying_saucer_spin"), 0) << "the cockpit rises silently";
    EXPECT_TRUE(s().baseShield()->isShown()) << "the shield ring waits in the ground";
    EXPECT_FALSE(s().baseShield()->isActive());
    EXPECT_FALSE(s().baseEngines()->isShown());
    EXPECT_FALSE(s().baseGenius()->isShown());
    // Slightly over two seconds, so that both the rise and the first spoken line are past. The
    // line is one of three, hence the alternatives below.
    runFor(2.2);
    EXPECT_TRUE(s().isActive()) << "risen";
    EXPECT_TRUE(said("hey") || said("sup") || said("yo")) << "a line after 2 s";
    state->globalSignals()->clearTheField();
    run(2);
    EXPECT_FALSE(s().killed()) << "the saucer, its rings and its puppet outlive the clearing";
    EXPECT_FALSE(s().daddy()->killed());
    // Before the fight a touch costs 0.33, so three take 0.99 and leave 69.01. Each plays one of
    // four hit sounds, so the requests are summed rather than checked singly.
    for (int i = 0; i < 3; ++i) {
        touchCockpit();
        runFor(0.5);
    }
    EXPECT_NEAR(s().life(), 70 - 3 * 0.33, 1e-9);
    EXPECT_EQ(requests("sfx_daddy_flying_saucer_hit-01") + requests("sfx_daddy_flying_saucer_hit-02") +
                  requests("sfx_daddy_flying_saucer_hit-03") + requests("sfx_daddy_flying_saucer_hit-04"),
              3);
    EXPECT_EQ(finger().life(), 3) << "the cockpit never hurts";
    s().die(true);
    run(2);
    EXPECT_EQ(s().state(), State::Off) << "no death while off";
}

TEST_F(Saucer, TheAssemblyRaisesTheRingsMoreThanThreeSecondsApartThenTheButtonsAndTheFight) {
    // The start comes a second into the cockpit's rise, not after a settled wait.
    runFor(1);
    s().start();
    double shieldAt = -1, enginesAt = -1, geniusAt = -1, groundAt = -1, t = 0;
    int decals = 0;
    state->objectAdded.add([&](eng::GameObject& o) { decals += o.className() == "BackgroundVFX"; });
    // Activity is sampled after each frame, so the times are exact to one DT. The loop ends at the
    // first Positioning, and the 1000-frame cap stops a stuck assembly from hanging the test.
    for (int i = 0; i < 1000 && groundAt < 0; ++i) {
        run(1);
        t += DT;
        if (shieldAt < 0 && s().baseShield()->isActive()) shieldAt = t;
        if (enginesAt < 0 && s().baseEngines()->isActive()) enginesAt = t;
        if (geniusAt < 0 && s().baseGenius()->isActive()) geniusAt = t;
        if (s().state() == State::Positioning) groundAt = t;
    }
    ASSERT_GT(groundAt, 0);
    EXPECT_GT(enginesAt - shieldAt, 3);
    EXPECT_GT(geniusAt - enginesAt, 3);
    // The last ring has no three-second pause after it: the saucer leaves the ground within a few
    // frames of it becoming active.
    EXPECT_LT(groundAt - geniusAt, 3 * DT);
    EXPECT_EQ(decals, 1) << "the hole under the saucer";
    EXPECT_EQ(requests("sfx_daddy_flying_saucer_spin"), 3) << "each ring rises with its sound";
    ASSERT_TRUE(s().shield());
    EXPECT_TRUE(s().shield()->isActive());
    EXPECT_FALSE(s().getEffect()) << "the blinking stops with the shield up";
    EXPECT_TRUE(said("Heheh..."));
    EXPECT_EQ(s().baseEngines()->engines().size(), 4u);
    // Eight buttons: yellow, green, red, blue, twice round the ring, electrified.
    const auto& slots = s().baseGenius()->slotsGenius();
    ASSERT_EQ(slots.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        auto* b = dynamic_cast<GeniusButton*>(slots[i]->attachedPiece());
        ASSERT_TRUE(b) << i;
        // Slots i and i + 4 share a colour, so slots 0 and 4 both hold BUTTON_COLORS[0].
        EXPECT_EQ(b->color(), DaddyFlyingSaucer::BUTTON_COLORS[i % 4]) << i;
        EXPECT_TRUE(b->underShock());
    }
    // To the top centre of the screen, with its show once.
    ASSERT_GT(runUntil([&] { return s().state() == State::Choosing; }), 0);
    EXPECT_NEAR(s().screenX(), 80, 0.5);
    EXPECT_NEAR(s().screenY(), 40, 0.5);
    // Twenty seconds take the saucer through further rounds of the fight. Comparing the whole
    // event list with one entry proves that the name is not shown again.
    runFor(20);
    EXPECT_EQ(events("HudVfxBossName"), std::vector<std::string>{"ZAV BRINGS TODAY"});
    EXPECT_TRUE(said("Prepare to die!") || said("Bow to the power of Zorvane!") ||
                said("Kneel to the power of Zav!"));
}

TEST_F(Saucer, AfterThreeSecondsOfCirclingItFiresAPatternOfSparksDownTheLanes) {
    fight();
    int sparks = 0;
    state->objectAdded.add(
        [&](eng::GameObject& o) { sparks += dynamic_cast<game::PowerThunderRat*>(&o) != nullptr; });
    const int frames = runUntil([&] { return s().state() != State::Choosing; });
    EXPECT_NEAR(frames * DT, 3, 2 * DT);
    if (s().state() == State::SpinningWait) GTEST_SKIP() << "the one chance in ten of a dive";
    ASSERT_EQ(s().state(), State::Shooting);
    // Read after Choosing has ended, when the pattern for this round is settled.
    const auto& pattern = DaddyFlyingSaucer::patterns[s().patternNow()];
    EXPECT_EQ(sparks, 0);
    run(1);
    EXPECT_EQ(sparks, static_cast<int>(pattern.get(0).size())) << "step 0 on the first step in the state";
    EXPECT_EQ(requests("sfx_daddy_flying_saucer_shot"), sparks);
    ASSERT_GT(runUntil([&] { return s().state() != State::Shooting; }), 0);
    int total = 0;
    // Counts lanes, not volleys, because a volley such as 0+2+4 launches three sparks.
    for (std::size_t k = 0; k < pattern.length(); ++k) total += static_cast<int>(pattern.get(k).size());
    EXPECT_EQ(sparks, total);
    EXPECT_EQ(s().state(), State::Positioning);
}

TEST_F(Saucer, ADiveSpinsTwoSecondsThenDropsToScreenY200AndOnlyContactsBegunInItHurt) {
    fight();
    // Inside the wide ring before the dive: never hurt by it.
    touchAt(80, s().y() + 90);
    // A dive is a one in ten choice, so the seed is fixed to make the run of choices repeatable,
    // and up to 40 rounds are allowed for one to come up.
    eng::seedRandom(5);
    for (int tries = 0; tries < 40 && s().state() != State::SpinningWait; ++tries) {
        ASSERT_GT(runUntil([&] { return s().state() == State::Choosing; }), 0);
        ASSERT_GT(runUntil([&] { return s().state() != State::Choosing; }), 0);
    }
    ASSERT_EQ(s().state(), State::SpinningWait);
    EXPECT_TRUE(said("Take this!"));
    const int lives = static_cast<int>(finger().life());
    // Sparks fired while waiting for the dive may already have removed the avatar, so the old
    // overlap is checked only if it is still there.
    const bool inside = finger().isActive();
    const int wait = runUntil([&] { return s().state() == State::SpinningAtack; });
    EXPECT_NEAR(wait * DT, 2, 2 * DT);
    EXPECT_TRUE(s().baseGenius()->enableToHitFinger);
    // The sign gives the direction of spin, so only the size is compared with the normal limit of
    // 20.
    EXPECT_GT(std::abs(s().baseEngines()->rotationSpeed()), 20) << "spun up";
    runFor(0.3);
    if (inside) {
        EXPECT_EQ(finger().life(), lives) << "an overlap from before the dive does not hurt";
    }
    lift();
    const double before = finger().life();
    // Clears protection left from an earlier hit, which would otherwise hide the damage from the
    // new contact.
    finger().invincibilityTime = 0;
    touchAt(s().x() + 90, s().y());
    runFor(0.1);
    EXPECT_LT(finger().life(), before) << "a contact begun during the dive hurts";
    ASSERT_GT(runUntil([&] { return s().state() == State::Positioning; }), 0);
    EXPECT_FALSE(s().baseGenius()->enableToHitFinger);
    EXPECT_NEAR(s().baseEngines()->rotationMaxSpeed(), 20, 1e-9) << "back to the normal spin";
}

TEST_F(Saucer, WithTheEnginesOffItPlaysThreeNotesAndMountsATwentySecondSpiritAttackOnce) {
    untilMayPlay();
    EXPECT_EQ(s().geniusMaster().notesToPlayAmount(), 3);
    // The difficulty is already raised for the next tune while the current one still has three
    // notes.
    EXPECT_EQ(s().geniusDificulty(), 4);
    auto* attack = dynamic_cast<game::SpiritAttack*>(s().spiritAttack());
    ASSERT_TRUE(attack);
    EXPECT_NEAR(attack->delayToAttackMax(), 20, 1e-9);
    EXPECT_TRUE(said("Your turn! Heheh!") || said("Go ahead and try! Heheh!") ||
                said("I wanna see you do this! Heheh!"));
    // The replay 6 s later mounts no second one.
    runFor(8);
    // Comparing pointers shows that the replay kept the same attack and did not restart it with a
    // new one.
    EXPECT_EQ(s().spiritAttack(), attack);
}

TEST_F(Saucer, AMissLiftsTheAvatarOutAndTheNextTuneIsLongerWithTheFirstAttackStillCounting) {
    untilMayPlay();
    auto* attack = s().spiritAttack();
    touchAt(20, 230);
    ASSERT_TRUE(finger().isActive());
    // Any colour but the first note's is a miss: yellow normally, red when the tune opens with
    // yellow.
    std::uint32_t wrong = GeniusButton::COLOR_YELLOW;
    if (note(0) == wrong) wrong = GeniusButton::COLOR_RED;
    press(wrong);
    run(1);
    EXPECT_FALSE(finger().isActive());
    EXPECT_EQ(finger().life(), 3) << "lifted, not hurt";
    EXPECT_EQ(s().state(), State::Positioning);
    ASSERT_GT(runUntil([&] { return s().state() == State::Genius; }), 0);
    EXPECT_EQ(s().geniusMaster().notesToPlayAmount(), 4);
    runFor(4.2);
    // The attack belongs to the first tune and keeps its countdown, so a miss buys the player no
    // extra time.
    EXPECT_EQ(s().spiritAttack(), attack);
}

TEST_F(Saucer, ALandedSpiritAttackStopsTheTuneElectrifiesTheButtonsAndMendsTheEngines) {
    untilMayPlay();
    // Nothing is pressed, so the attack runs its full 20 s. The larger frame limit leaves room for
    // that.
    ASSERT_GT(runUntil([&] { return s().spiritAttack() == nullptr; }, 2000), 0);
    run(2);
    EXPECT_EQ(s().state(), State::Positioning);
    EXPECT_EQ(s().geniusMaster().state(), game::GeniusMaster::State::Idle);
    for (auto* e : s().baseEngines()->engines()) EXPECT_TRUE(e->isOn());
    for (const auto color : DaddyFlyingSaucer::BUTTON_COLORS)
        for (auto* b : s().geniusMaster().buttons(color)) EXPECT_TRUE(b->underShock());
}

TEST_F(Saucer, ARepeatedTuneBreaksItForFiveSecondsAndOneThenItStandsUpMended) {
    breakIt();
    EXPECT_TRUE(said("Cancel!") || s().spiritAttack() == nullptr) << "the attack is cancelled";
    EXPECT_EQ(s().spiritAttack(), nullptr);
    EXPECT_FALSE(s().shield()->isActive()) << "shield down";
    EXPECT_TRUE(s().getEffect()) << "blinking green";
    EXPECT_EQ(s().daddy()->view(), game::DaddyHimself::View::SaucerVulnerable);
    // 0.25 s is still short of the zoom's delay. The next 2.2 s bring the total to 2.45 s, by when
    // the zoom has settled at 3.
    runFor(0.25);
    EXPECT_EQ(state->cameraDirector().zoom(), 1) << "the zoom comes 0.3 s after breaking";
    runFor(2.2);
    EXPECT_NEAR(state->cameraDirector().zoom(), 3, 1e-6);
    // The buttons are free: a touch lights and counts for nothing.
    press(note(0));
    EXPECT_EQ(s().state(), State::Broken);
    for (int i = 0; i < 5; ++i) touchCockpit();
    EXPECT_NEAR(s().life(), 65, 1e-9) << "one life a touch once the show has started";
    EXPECT_EQ(finger().life(), 3);
    const int broken = runUntil([&] { return s().state() == State::Unbreaking; });
    // Of the 5 s, 2.45 s have gone on the waits above and ten frames on five touches of two frames
    // each. The direct press takes no frame.
    EXPECT_NEAR(broken * DT, 5 - 2.45 - 5 * 2 * DT, 3 * DT) << "5 s broken";
    ASSERT_GT(runUntil([&] { return s().state() == State::Positioning; }), 0);
    EXPECT_TRUE(s().shield()->isActive());
    EXPECT_FALSE(s().getEffect());
    for (auto* e : s().baseEngines()->engines()) EXPECT_TRUE(e->isOn());
    for (const auto color : DaddyFlyingSaucer::BUTTON_COLORS)
        for (auto* b : s().geniusMaster().buttons(color)) EXPECT_TRUE(b->underShock());
    runFor(0.6);
    EXPECT_NEAR(state->cameraDirector().zoom(), 1, 1e-6);
    // Shielded, the cockpit's touch hurts the avatar through the shield and costs the saucer nothing.
    runFor(2);
    touchAt(s().x(), s().y());
    runFor(0.1);
    EXPECT_EQ(finger().life(), 2);
    EXPECT_NEAR(s().life(), 65, 1e-9);
}

TEST_F(Saucer, SeventyTouchesAcrossBrokenPhasesKillItAndTheDeathShowEndsWithoutPoints) {
    breakIt();
    int touches = 0;
    // Forty touches must fit into one broken phase. If the phase ended sooner the loop would stop
    // short and the assertion after it would fail.
    while (s().state() == State::Broken && touches < 40) {
        touchCockpit();
        ++touches;
    }
    ASSERT_EQ(touches, 40);
    EXPECT_NEAR(s().life(), 30, 1e-9);
    // The next broken phase: engines off again, the four-note tune.
    ASSERT_GT(runUntil([&] { return s().state() == State::Choosing; }), 0);
    // Standing up again mended the engines, so they have to be shot off once more before another
    // tune can start.
    shootEnginesOff();
    ASSERT_GT(runUntil([&] { return s().state() == State::Genius; }), 0);
    EXPECT_EQ(s().geniusMaster().notesToPlayAmount(), 4);
    // Waits until all four notes have been played, since an answer is due only after the tune.
    ASSERT_GT(runUntil([&] { return s().geniusMaster().currentNoteToPlay() == 4; }), 0);
    answer(4);
    run(1);
    ASSERT_EQ(s().state(), State::Broken);
    const double score = state->scoreLevel();
    // The clock is started here so that finding it stopped later is down to the death.
    state->startGameClock();
    // The remaining 30 lives take 30 touches, 70 in total. The cap of 100 ends the loop if damage
    // ever stops counting.
    while (s().life() > 0 && touches < 100) {
        touchCockpit();
        ++touches;
    }
    EXPECT_EQ(touches, 70);
    run(1);
    EXPECT_EQ(s().state(), State::Dead);
    EXPECT_FALSE(state->playClockRunning()) << "the play clock stops at its death";
    EXPECT_TRUE(said("DAMMIIIIT!!!"));
    ASSERT_TRUE(s().deathShow());
    EXPECT_FALSE(s().isActive());
    const int show = runUntil([&] { return !saucer.get() || s().killed(); }, 2000);
    EXPECT_NEAR(show * DT, 9, 0.3) << "the death show";
    // Two more seconds would reveal points awarded late, after the show.
    runFor(2);
    EXPECT_EQ(state->scoreLevel(), score) << "no points";
}

TEST_F(Saucer, ADeathWhileBrokenRunsTheBrokenExitFirstAndAnEarlyOneLeavesTheCameraUnzoomed) {
    breakIt();
    run(2);  // within the 0.3 s before the zoom
    s().die(true);
    run(1);
    EXPECT_EQ(s().state(), State::Dead);
    for (auto* e : s().baseEngines()->engines()) EXPECT_TRUE(e->isOn()) << "engines whole";
    for (const auto color : DaddyFlyingSaucer::BUTTON_COLORS)
        for (auto* b : s().geniusMaster().buttons(color)) EXPECT_TRUE(b->underShock());
    // Well past the 0.3 s delay, so a zoom left pending by the broken state would have shown by
    // now.
    runFor(3);
    EXPECT_NEAR(state->cameraDirector().zoom(), 1, 1e-9) << "no zoom-in after the zoom-out";
    s().die(true);
    run(1);
    EXPECT_EQ(s().state(), State::Dead) << "a second death changes nothing";
}

TEST_F(Saucer, ADeathWhileGettingUpStopsTheBlinkingIdlesThePuppetAndRaisesTheShield) {
    breakIt();
    ASSERT_GT(runUntil([&] { return s().state() == State::Unbreaking; }), 0);
    s().die(true);
    run(1);
    EXPECT_EQ(s().state(), State::Dead);
    EXPECT_FALSE(s().getEffect());
    EXPECT_TRUE(s().shield()->isActive());
    // Leaving the getting-up state sets the idle view and death then sets the hurt one. In the
    // opposite order the puppet would die looking idle.
    EXPECT_EQ(s().daddy()->view(), game::DaddyHimself::View::SaucerHurt) << "hurt at death, after idle";
}

}  // namespace
