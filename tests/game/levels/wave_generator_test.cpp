/*
 * Plays scripted levels frame by frame and checks when a wave pays its award and when generators
 * make things. Wave members come from timeline entries and are then killed by hand, so the award
 * and the messages can be read between frames. Generators run on the level's frames once handed to
 * it, and ends of bursts reach them through a shared signal. Timing is checked to a single frame,
 * so the number of frames run before an expectation matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/CameraDirector.hpp"
#include "game/enemies/generators/Generator.hpp"
#include "game/enemies/generators/GeneratorPreMadeFunctions.hpp"
#include "game/enemies/generators/GroundGenerator.hpp"
#include "game/enemies/pieces/MoleHoleSet.hpp"
#include "game/hud/HUD.hpp"
#include "game/items/AltarBase.hpp"
#include "game/items/AltarItemButton.hpp"
#include "game/levels/Wave.hpp"
#include "game/objects/grounds/GroundSet.hpp"
#include "game/objects/grounds/SafeGround.hpp"
#include "game/weapons/HoldBlue.hpp"
#include "game/weapons/TapBlue.hpp"
#include "game/weapons/Weapon.hpp"
#include "tests/game/levels/LevelFixture.hpp"

namespace {

using game::FingerState;
using game::Generator;
using game::Wave;
using leveltest::Dummy;
using leveltest::ScriptLevel;

// The class of the weapon an item button carries.
std::string itemClass(const game::AltarItemButton& button) {
    auto weapon = std::dynamic_pointer_cast<game::Weapon>(button.item());
    return weapon ? weapon->className() : "";
}
// One 64th of a second is exact in binary, so whole frames add up without rounding: 16 of them are
// exactly 0.25 s.
constexpr double DT = 0.015625;

class WaveTest : public leveltest::LevelFixture {
  protected:
    // A locked level whose first burst makes three members of the wave and arms it at `startAt`.
    void playWave(double startAt, int members = 3) {
        wave = std::make_shared<Wave>(500, "WELL DONE");
        play([this, startAt, members](ScriptLevel& l) {
            for (int i = 0; i < members; ++i)
                l.addTimelineEntry(0, {.cls = dummyClass(), .xRatio = 0.5, .wave = wave});
            // The pause counts into the wave start's delay, so 2 * DT arms the wave two frames'
            // time after the members are made.
            l.delayTimeline(startAt);
            l.addTimelineWaveStart(0, wave);
            l.lockBurstPass();
        });
        run(1);
        members_ = live<Dummy>();
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& m : shown.messages) out.push_back(m.text);
        return out;
    }
    std::shared_ptr<Wave> wave;
    std::vector<std::shared_ptr<Dummy>> members_;
};

TEST_F(WaveTest, KillingEveryMemberAfterTheStartPaysOnceAtTheLastKill) {
    playWave(2 * DT);
    ASSERT_EQ(members_.size(), 3u);
    EXPECT_EQ(wave->enemies, 3);
    run(2);
    EXPECT_TRUE(wave->awardable);
    members_[0]->die(true);
    members_[1]->die(true);
    // Two of three kills are not enough: payment waits for the last member.
    EXPECT_TRUE(messages().empty());
    members_[2]->die(true);
    EXPECT_EQ(messages(), (std::vector<std::string>{"WELL DONE", "+500"}));
    EXPECT_EQ(wave->timesPaid(), 1);
    EXPECT_TRUE(wave->killed());
    // The award is one more addition to the running combo: three kills, then the award.
    EXPECT_EQ(state->scoreBuffer(), 530);
    // 500 of the 530 are the award and the remaining 30 come from the three kills.
    EXPECT_DOUBLE_EQ(state->scoreMultiplier(), 1.3);
    run(2);
    EXPECT_EQ(wave->timesPaid(), 1);
}

TEST_F(WaveTest, KillsBeforeTheStartCountTowardsTheAward) {
    playWave(10 * DT);
    members_[0]->die(true);
    members_[1]->die(true);
    run(10);
    ASSERT_TRUE(wave->awardable);
    members_[2]->die(true);
    EXPECT_EQ(wave->timesPaid(), 1) << "kills before the start count towards the award";
}

// Payment is made by a kill, not by the start. When the start arms the wave here no member is left
// to kill, so awardable turns true and nothing is paid.
TEST_F(WaveTest, AWaveAllKilledBeforeItsStartNeverPays) {
    playWave(10 * DT);
    for (auto& m : members_) m->die(true);
    run(12);
    EXPECT_TRUE(wave->awardable);
    EXPECT_EQ(wave->timesPaid(), 0);
    EXPECT_TRUE(messages().empty());
}

// A member that leaves through kill still lowers the count, so enemies at 0 does not by itself
// mean an award; the two rewarded deaths after it pay nothing.
TEST_F(WaveTest, OneEscapedMemberCancelsTheAwardAndTheWaveEndsWhenAllAreGone) {
    playWave(0);
    run(1);
    members_[0]->kill();  // leaves without reward
    members_[1]->die(true);
    members_[2]->die(true);
    run(2);
    EXPECT_EQ(wave->timesPaid(), 0);
    EXPECT_EQ(wave->enemies, 0);
    EXPECT_TRUE(wave->killed());
    EXPECT_TRUE(messages().empty());
}

// Paying does not disarm the wave: the late member joins the emptied wave, and its death empties
// it a second time and pays again.
TEST_F(WaveTest, AMemberAddedAfterThePayPaysAgain) {
    playWave(0, 1);
    run(1);
    members_[0]->die(true);
    EXPECT_EQ(wave->timesPaid(), 1);
    auto late = game::Thing::create<Dummy>();
    wave->addThing(*late);
    late->die(true);
    EXPECT_EQ(wave->timesPaid(), 2);
}

class GeneratorTest : public leveltest::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The lock is set when the entry fires in the first frame, so the otherwise empty level
        // stays in its burst while tests add generators.
        play([this](ScriptLevel& l) { l.addTimelineEntryFunction(0, [this] { level().lockBurstPass(); }); });
        run(1);
    }
};

// Rate 4 gives an interval of 0.25 s, and the clock has to exceed it, not just reach it: nothing
// at frame 16, one at frame 17. Adding 0.6 then puts it past 0.5 but short of 0.75, so the next
// frame makes two.
TEST_F(GeneratorTest, GeneratesAtItsRateAfterBeginAndCatchesUpInOneFrame) {
    std::vector<long> at;
    auto g = std::make_shared<Generator>(4, [&](double, double) { at.push_back(frames); });
    g->increaseTimeCount(8);  // before begin: no effect, begin sets the clock to 0
    state->level()->addBurstGenerator(g);
    EXPECT_TRUE(g->begun());
    run(16);  // exactly one interval of 0.25 s: not yet
    EXPECT_TRUE(at.empty());
    run(1);
    EXPECT_EQ(at.size(), 1u);
    g->increaseTimeCount(0.6);  // two intervals due at once
    run(1);
    EXPECT_EQ(at.size(), 3u);
    EXPECT_EQ(at[1], at[2]);
}

// The interval is 10 s, so 8 s added leave 2 to wait. The addition must follow addBurstGenerator,
// since begin sets the clock to 0 and would discard it.
TEST_F(GeneratorTest, IncreaseTimeCountAfterBeginBringsTheFirstGenerationSooner) {
    int made = 0;
    auto g = std::make_shared<Generator>(0.1, [&](double, double) { ++made; });
    state->level()->addBurstGenerator(g);
    g->increaseTimeCount(8);
    runFor(2);
    EXPECT_EQ(made, 0);
    run(2);
    EXPECT_EQ(made, 1) << "just over 2 s";
    runFor(9.9);
    EXPECT_EQ(made, 1);
    runFor(0.2);
    EXPECT_EQ(made, 2) << "then one every 10 s";
}

// The life count goes 2, 1, 0, and at 0 the generator is marked killed. It stays subscribed until
// the next frame removes it, so a third signal still takes the count to -1.
TEST_F(GeneratorTest, BurstEndsCostLifeAndAKilledGeneratorIsHitAgain) {
    auto g = std::make_shared<Generator>(1, nullptr);
    g->numOfBurstsAliveLeft = 2;
    auto never = std::make_shared<Generator>(1, nullptr);
    state->add(never);  // never begun: never dies by bursts
    state->level()->addBurstGenerator(g);
    Generator::generatorHitSignal().dispatch();
    EXPECT_FALSE(g->killed());
    Generator::generatorHitSignal().dispatch();
    EXPECT_TRUE(g->killed());
    Generator::generatorHitSignal().dispatch();  // marked but not yet removed
    EXPECT_EQ(g->numOfBurstsAliveLeft, -1);
    EXPECT_FALSE(never->killed());
    run(1);
    // Removed and unsubscribed.
    Generator::generatorHitSignal().dispatch();
    EXPECT_EQ(g->numOfBurstsAliveLeft, -1);
}

// Leaves the burst unlocked, unlike the fixture above, so that it can end.
class TimelineGeneratorTest : public leveltest::LevelFixture {};

TEST_F(TimelineGeneratorTest, TakesTheEntryPositionAndDiesWithItsBurst) {
    std::vector<std::pair<double, double>> where;
    auto g = std::make_shared<Generator>(10, [&](double x, double y) { where.emplace_back(x, y); });
    auto& l = play([&](ScriptLevel& l) {
        l.addTimelineGenerator(0, g, {.xRatio = 0.5, .y = 40});
        l.addTimelineEntry(0, {.cls = dummyClass(), .xRatio = 0.5});
    });
    run(1);
    // The ratio 0.5 becomes 80 across a width of 160, while y is taken as it is.
    EXPECT_EQ(g->x, 80);
    EXPECT_EQ(g->y, 40);
    runFor(0.5);
    ASSERT_FALSE(where.empty());
    EXPECT_EQ(where[0], (std::pair<double, double>{80, 40}));
    // The dummy is what holds the burst; without it the burst ends and takes the generator along.
    live<Dummy>()[0]->kill();
    run(2);
    EXPECT_EQ(l.burstsEnded(), 1);
    EXPECT_TRUE(g->killed());
    EXPECT_FALSE(g->begun()) << "removed and unsubscribed";
}

TEST_F(GeneratorTest, GroundSetsKeepTheirScreenPointAndCarryQueuedItemsOnPlainSetsOnly) {
    std::vector<std::shared_ptr<game::GroundSet>> sets;
    auto g = std::make_shared<game::GroundGenerator>(game::GroundGenerator::Settings{
        .generationsPerSecond = 1,
        .numOfBursts = 1,
        .fixedX = 40,
        .fixedY = 30,
        .cols = 3,
        .rows = 2,
        .rowPivot = 0.5,
        .colPivot = 1,
        .afterFunc = [&](const std::shared_ptr<game::GroundSet>& s) { sets.push_back(s); },
        .generationsToMole = 2});
    g->addAnItem(eng::ClassRef::of<game::HoldBlue>("HoldBlue"));
    g->addAnItem(eng::ClassRef::of<game::TapBlue>("TapBlue"));
    state->level()->addBurstGenerator(g);
    state->cameraDirector().setY(-50);
    // The first set appears just after 1 s. The extra 0.1 s keeps the later runs clear of the
    // interval's edge, so each of the three makes exactly one set.
    runFor(1.1);
    state->cameraDirector().setY(-60);
    runFor(1);
    runFor(1);
    ASSERT_EQ(sets.size(), 3u);
    const auto cam = FingerState::getCameraPosition();
    // The altar a set carries rides on its first tile.
    auto carried = [](const game::GroundSet& set) -> game::AltarItemButton* {
        for (std::int32_t i = 0; i < set.length(); ++i)
            for (auto* thing : set.at(static_cast<std::size_t>(i))->attachedThings())
                if (auto* button = dynamic_cast<game::AltarItemButton*>(thing)) return button;
        return nullptr;
    };
    // Generation 2 is a mole set and carries no altar; the queued items go to sets 1 and 3, in order.
    EXPECT_EQ(carried(*sets[1]), nullptr);
    auto* first = carried(*sets[0]);
    auto* third = carried(*sets[2]);
    ASSERT_TRUE(first && third);
    EXPECT_EQ(itemClass(*first), "HoldBlue");
    EXPECT_EQ(itemClass(*third), "TapBlue");
    EXPECT_TRUE(g->nextButtons.empty());
    // In the middle of its set: the grid of 3 x 2 tiles about (1, 0.5).
    EXPECT_EQ(third->x(), sets[2]->x());
    EXPECT_EQ(third->y(), sets[2]->y());
    // Each set appears at the same screen point while the camera scrolls.
    EXPECT_EQ(sets[2]->y() - cam.y, 30);
    EXPECT_EQ(sets[2]->x() - cam.x, 40);
    EXPECT_EQ(sets[2]->length(), 6);
    // Offsets are tile index minus pivot: columns 0 to 2 about 1 span -1 to 1, rows 0 to 1 about
    // 0.5 span -0.5 to 0.5.
    EXPECT_EQ(sets[2]->minOffsetX(), -1);
    EXPECT_EQ(sets[2]->maxOffsetX(), 1);
    EXPECT_EQ(sets[2]->minOffsetY(), -0.5);
    EXPECT_EQ(sets[2]->maxOffsetY(), 0.5);
}

TEST_F(GeneratorTest, RandomAltarsCarryAButtonWithAnItemOfTheList) {
    // A list of one item makes the random choice certain. The function is called directly with a
    // position, without a generator.
    auto fn = game::GeneratorPreMadeFunctions::functionGenerateRandomAltars(
        {eng::ClassRef::of<game::TapBlue>("TapBlue")}, 100, 120, 50, 5);
    fn(10, 20);
    auto altars = live<game::AltarBase>();
    ASSERT_EQ(altars.size(), 1u);
    auto& a = *altars[0];
    EXPECT_EQ(a.x(), 10);
    EXPECT_EQ(a.y(), 20);
    EXPECT_EQ(a.moveToX(), 100);
    EXPECT_EQ(a.moveToY(), 120);
    EXPECT_FALSE(a.sprintWhenSomeoneIsPressed());
    EXPECT_EQ(a.movingSpeed(), 50);
    EXPECT_EQ(a.speedPressed(), 5);
    auto button = std::dynamic_pointer_cast<game::AltarItemButton>(a.altarButton());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->chargeDuration, 1);
    EXPECT_EQ(itemClass(*button), "TapBlue");
}

// One refused set of values: make builds the generator, error is the full text expected, and name
// becomes part of the test's name.
struct BadGenerator {
    const char* name;
    std::function<void()> make;
    std::string error;
};

class GeneratorRefuses : public ::testing::TestWithParam<BadGenerator> {};

// A rate of 0 or less would hang the frame in its catch-up loop, and moles every 0 generations divide by
// zero: such generators are refused with an error naming the value.
TEST_P(GeneratorRefuses, ValuesThatCannotRun) {
    try {
        GetParam().make();
        FAIL() << "made";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().error);
    }
}

const std::string kRate = "Error: a Generator needs a rate above 0 generations per second, not ";
const std::string kMoles =
    "Error: a GroundGenerator needs generationsToMole above 0, or -1 for no moles, not ";

// NaN fails every ordered comparison, so a check for a rate <= 0 alone would let it through. A
// ground generator's bad rate is reported with the same text as a plain generator's.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneratorRefuses,
    ::testing::Values(BadGenerator{"RateZero", [] { Generator(0, nullptr); }, kRate + "0"},
                      BadGenerator{"RateNegative", [] { Generator(-0.5, nullptr); }, kRate + "-0.5"},
                      BadGenerator{"RateNotANumber", [] { Generator(std::nan(""), nullptr); }, kRate + "nan"},
                      BadGenerator{"GroundRateZero",
                                   [] { game::GroundGenerator({.generationsPerSecond = 0}); }, kRate + "0"},
                      BadGenerator{"MolesEveryZero", [] { game::GroundGenerator({.generationsToMole = 0}); },
                                   kMoles + "0"},
                      BadGenerator{"MolesBelowNever",
                                   [] { game::GroundGenerator({.generationsToMole = -2}); }, kMoles + "-2"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
