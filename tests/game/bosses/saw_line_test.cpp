// The saws and the saw lines: spawn times, movement on the line's own clock, spins, and who a blade cuts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/Finger.hpp"
#include "game/GlobalSignals.hpp"
#include "game/Thing.hpp"
#include "game/enemies/bosses/saw/CircleSaw.hpp"
#include "game/enemies/bosses/saw/LongSaw.hpp"
#include "game/enemies/bosses/saw/SawLine.hpp"
#include "game/enemies/bosses/saw/ShortSaw.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/levels/Level.hpp"
#include "tests/game/bosses/BossFixture.hpp"

namespace {

using game::CircleSaw;
using game::DaddySaw;
using game::LongSaw;
using game::SawLine;
using game::ShortSaw;
using game::Thing;
using game::Vector2D;

/// A saw as the line made it: the frame of its spawn and where it was put (read by place()).
struct Spawned {
    // Reads as null once the saw is gone, so a lookup goes through get() with a check before use.
    eng::Ref<Thing> saw;
    std::string cls;
    // Value of the fixture's frame counter at the spawn. Two of them are compared by difference:
    // 64 frames make a second, so a gap of 128 is 2 s.
    long frame;
    double x = 0, y = 0;
    // Set by place() on its first successful read, so that a later call cannot replace the spawn
    // point with a position the saw has moved to.
    bool placed = false;
};

// Watches what the state adds and keeps the saws in spawn order, whichever line made them. Tests
// with several lines therefore tell them apart by x, or clear the list and kill the old line
// first.
class SawLines : public bosstest::BossFixture {
  protected:
    void SetUp() override {
        BossFixture::SetUp();
        top = game::Level::cameraPosition();
        // Only the class and the frame are noted here; x and y stay 0 until place() reads them.
        // Objects that are not a DaddySaw, such as the lines, are passed over.
        state->objectAdded.add([this](eng::GameObject& o) {
            auto* t = dynamic_cast<Thing*>(&o);
            if (t && dynamic_cast<DaddySaw*>(t)) spawned.push_back({t->ref(), o.className(), frames});
        });
    }
    /// Where the saws spawned since the last call stand now: before their first move, their spawn point.
    void place() {
        // Call it right after the frame of a spawn, or the position read already includes
        // movement. A saw that is gone by then is skipped and stays unplaced.
        for (auto& s : spawned) {
            const auto* t = s.saw.get();
            if (s.placed || !t) continue;
            s.x = t->x();
            s.y = t->y();
            s.placed = true;
        }
    }
    /// Always the same class.
    template <typename T>
    static SawLine::SawClasses only() {
        // The list holds one class, so it is used up by one spawn and the line has to ask again
        // for the next.
        return [] { return std::vector<eng::ClassRef>{Thing::classOf<T>()}; };
    }
    /// A line at view (x, -50): above the view, so the off-view rule never ends it.
    std::shared_ptr<SawLine> line(SawLine::Settings settings, double x = 40) {
        // The line spawns on its first update, so the position must be set before a frame runs;
        // otherwise the first saw would start elsewhere.
        auto made = Thing::create<SawLine>(std::move(settings));
        made->setPosition(top.x + x, top.y - 50);
        return made;
    }
    // Two points, 300 px straight down, a saw every 2 s. With a duration of 10 a saw rides for 10
    // / 2 = 5 s at 60 px/s. As the path is vertical, a saw's x stays that of its line.
    std::shared_ptr<SawLine> straightLine(double duration, SawLine::SawClasses classes = only<LongSaw>(),
                                          double x = 40) {
        auto made = line({.path = {{0, 0}, {0, 300}},
                          .generationInterval = 2,
                          .returnNextSawClassVectorFunction = std::move(classes)},
                         x);
        made->setLineDuration(duration);
        return made;
    }
    /// The saw's offset from the line's spawn point, or none once it is gone.
    std::optional<Vector2D> offset(const Spawned& s, const SawLine& from) const {
        // A killed saw can still be reachable through its Ref, so both states count as gone. The
        // result is relative to the line, which lets tests compare it directly with path points.
        const auto* t = s.saw.get();
        if (!t || t->killed()) return std::nullopt;
        return Vector2D{t->x() - from.x(), t->y() - from.y()};
    }
    Vector2D top;
    std::vector<Spawned> spawned;
};

// Each row gets a fresh line and follows its one saw for the given time, then compares its offset
// with the path. Rows one frame before the end and exactly at it pin down the moment the saw is
// removed.
TEST_F(SawLines, ASawIsSpawnedEveryIntervalAtTheSpawnPointAndCarriedDownTheLinesPath) {
    // Each segment takes 1/n of the line's clock: the 300 px of a two-point line in half of 10 s; the two
    // segments of a three-point line a third of 9 s each.
    struct Row {
        std::vector<Vector2D> path;
        double duration;
        double seconds;  // after the spawn
        // Empty means the saw must be gone by then.
        std::optional<Vector2D> at;
    };
    const std::vector<Vector2D> straight = {{0, 0}, {0, 300}};
    const std::vector<Vector2D> bent = {{0, 0}, {0, 90}, {60, 90}};
    // Straight at 1 s: the segment takes 10 / 2 = 5 s, so 300 * 1 / 5 = 60 px. Bent at 4.5 s: the
    // segments take 9 / 3 = 3 s each, so the saw is halfway along the second one, at x 30. The DT
    // rows are one frame short of the end.
    const std::vector<Row> table = {
        {straight, 10, 0, Vector2D{0, 0}},
        {straight, 10, 1, Vector2D{0, 60}},
        {straight, 10, 2.5, Vector2D{0, 150}},
        {straight, 10, 5 - DT, Vector2D{0, 300 - 300 * DT / 5}},
        {straight, 10, 5, std::nullopt},
        {bent, 9, 1.5, Vector2D{0, 45}},
        {bent, 9, 3, Vector2D{0, 90}},
        {bent, 9, 4.5, Vector2D{30, 90}},
        {bent, 9, 6 - DT, Vector2D{60 - 60 * DT / 3, 90}},
        {bent, 9, 6, std::nullopt},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << row.path.size() << " points, " << row.seconds << " s");
        spawned.clear();
        // An interval of 100 s is longer than any row lasts, so the line makes just one saw.
        auto l = line({.path = row.path,
                       .generationInterval = 100,
                       .returnNextSawClassVectorFunction = only<LongSaw>()});
        l->setLineDuration(row.duration);
        // One frame makes the saw, and place() must read it before the next one moves it. The
        // row's seconds are counted from here.
        run(1);
        place();
        ASSERT_EQ(spawned.size(), 1u) << "the first saw on the first update";
        EXPECT_EQ(spawned[0].x, l->x());
        EXPECT_EQ(spawned[0].y, l->y());
        runFor(row.seconds);
        const auto got = offset(spawned[0], *l);
        // Stops the test on a mismatch, since the comparison below reads row.at whenever the saw
        // is there.
        ASSERT_EQ(got.has_value(), row.at.has_value());
        if (got) {
            EXPECT_NEAR(got->x, row.at->x, 1e-6);
            EXPECT_NEAR(got->y, row.at->y, 1e-6);
        }
        // Killing the line does not remove its saws, so they are killed one by one; leftovers
        // would stay on the field during the next row.
        l->kill();
        for (auto& s : spawned)
            if (auto* t = s.saw.get()) t->kill();
        run(1);
    }
}

// First the steady rhythm over many short frames, then one frame longer than the interval, in
// which the line has to catch up on the spawns it owes.
TEST_F(SawLines, SpawnsComeEveryIntervalOfFrameTimeAndSeveralInOneLongFrame) {
    auto l = straightLine(10);
    run(1);
    runFor(7);
    ASSERT_EQ(spawned.size(), 4u) << "at 0, 2, 4 and 6 s";
    for (std::size_t i = 1; i < spawned.size(); ++i) EXPECT_EQ(spawned[i].frame - spawned[i - 1].frame, 128);

    // A fresh line and one frame of 5 s: three saws at once, all at the spawn point.
    spawned.clear();
    auto fresh = straightLine(10);
    // The long step goes to this line alone, so the older line adds nothing to the list. Spawns
    // fall due at 0, 2 and 4 s, which makes three.
    fresh->update(5);
    place();
    ASSERT_EQ(spawned.size(), 3u);
    for (const auto& s : spawned) {
        EXPECT_EQ(s.x, fresh->x());
        EXPECT_EQ(s.y, fresh->y());
    }
    // The count holds the time left: the fourth spawn is due at 6 s and 5 s have passed, leaving
    // 1.
    EXPECT_DOUBLE_EQ(fresh->generationCount(), 1) << "the next one 1 s later";
}

// Two lines with the same settings start together and only one is delayed, so the difference
// between their first spawns is the delay itself.
TEST_F(SawLines, AddTimeCountDelaysTheFirstSpawnOrPushesTheNextOneBackOnce) {
    auto plain = straightLine(10, only<LongSaw>(), 40);
    auto later = straightLine(10, only<LongSaw>(), 120);
    later->addTimeCount(0.5);
    runFor(1);
    place();
    std::vector<long> plainFrames, laterFrames;
    // place() runs up to a second after the spawns here, so y has moved on, but the vertical path
    // keeps x equal to that of the line and the exact comparison sorts the saws.
    for (const auto& s : spawned) (s.x == plain->x() ? plainFrames : laterFrames).push_back(s.frame);
    ASSERT_EQ(plainFrames.size(), 1u);
    ASSERT_EQ(laterFrames.size(), 1u);
    EXPECT_EQ(laterFrames.front() - plainFrames.front(), 32) << "half a second later";
    // Both lines must stop before the second part, or their spawns would mix with those of the new
    // line.
    plain->kill();
    later->kill();

    // Called between two spawns, it pushes the next one back by 0.5 s, and only that one.
    spawned.clear();
    // Spawns at 0 s, then at 2 + 0.5 = 2.5 s, which is 160 frames, then at 4.5 s, again 128 frames
    // later. The 6 s run ends before the fourth at 6.5 s.
    auto l = straightLine(10);
    run(1);
    runFor(1);
    l->addTimeCount(0.5);
    runFor(5);
    ASSERT_GE(spawned.size(), 3u);
    EXPECT_EQ(spawned[1].frame - spawned[0].frame, 128 + 32);
    EXPECT_EQ(spawned[2].frame - spawned[1].frame, 128);
}

// The function fills a queue of two classes. It is called at 0 s, the spawn at 2 s takes the
// remaining class without a call, and at 4 s the empty queue forces the second call.
TEST_F(SawLines, TheClassFunctionIsAskedAgainOnlyOnceItsSawsAreAllSpawned) {
    int calls = 0;
    auto l = straightLine(10, [&calls] {
        ++calls;
        return std::vector<eng::ClassRef>{Thing::classOf<CircleSaw>(), Thing::classOf<LongSaw>()};
    });
    run(1);
    EXPECT_EQ(calls, 1);
    runFor(2);
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[0].cls, "CircleSaw");
    EXPECT_EQ(spawned[1].cls, "LongSaw");
    EXPECT_EQ(spawned[1].frame - spawned[0].frame, 128) << "one interval later";
    EXPECT_EQ(calls, 1) << "the queue held the long saw";
    runFor(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(spawned[2].cls, "CircleSaw");
}

// Movement follows the line's clock, which the duration scales, while spawning follows frame time.
// Changing the duration in mid-flight shows the two apart.
TEST_F(SawLines, ANewLineDurationChangesTheSpeedOfTheSawsAlreadyOnTheLine) {
    auto l = straightLine(10);
    run(1);
    runFor(2.5);
    const auto& saw = spawned.at(0);
    ASSERT_NEAR(offset(saw, *l)->y, 150, 1e-6) << "halfway down";
    // The saw keeps its progress and only its speed changes: the segment now takes 5 / 2 = 2.5 s,
    // or 120 px/s, so 0.625 s adds 75 px to the 150.
    l->setLineDuration(5);
    runFor(0.625);
    EXPECT_NEAR(offset(saw, *l)->y, 225, 1e-6);
    // The other half in 1.25 s instead of 2.5 s (to a frame: the clock's steps of 0.1 and 0.2 frames).
    runFor(0.625 - DT);
    EXPECT_TRUE(offset(saw, *l).has_value());
    run(2);
    EXPECT_FALSE(offset(saw, *l).has_value());
    // About 3.8 s of frame time have passed, so only the spawns at 0 and 2 s are due. Counted on
    // the doubled clock it would be past 5 s, and a third saw would have come at 4 s.
    EXPECT_EQ(spawned.size(), 2u) << "the spawns keep to the frame time";
}

TEST_F(SawLines, SawsOfALineTurnedLeftPointBackAndSpinBackwardButTheCircleSawKeepsItsOwnSpin) {
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "to the right" : "to the left");
        spawned.clear();
        // The interval is tiny so that a single 3 s step yields about 300 saws. Two thirds of them
        // are blades, enough to measure the share that spins.
        auto l = line({.path = {{0, 0}, {0, 300}},
                       .generationInterval = 0.01,
                       .returnNextSawClassVectorFunction =
                           [] {
                               return std::vector<eng::ClassRef>{Thing::classOf<CircleSaw>(),
                                                                 Thing::classOf<LongSaw>(),
                                                                 Thing::classOf<ShortSaw>()};
                           },
                       .rotateToRight = right});
        run(1);
        l->update(3);
        ASSERT_GT(spawned.size(), 250u);
        int blades = 0, spinning = 0;
        for (const auto& s : spawned) {
            auto* saw = dynamic_cast<DaddySaw*>(s.saw.get());
            ASSERT_TRUE(saw);
            EXPECT_EQ(saw->rotation(), right ? 0 : 180);
            if (s.cls == "CircleSaw") {
                EXPECT_EQ(saw->rotationSpeed(), 350);
                EXPECT_TRUE(saw->updatesOn());
                // Circle saws have a fixed spin; counting them as blades would distort the share
                // measured below.
                continue;
            }
            ++blades;
            // The spin is drawn at random, so only its range and sign are checked. Zero is allowed
            // on both sides because most blades stand still.
            const double spin = saw->rotationSpeed();
            if (right) {
                EXPECT_TRUE(spin >= 0 && spin < 100) << spin;
            } else {
                EXPECT_TRUE(spin > -100 && spin <= 0) << spin;
            }
            spinning += spin != 0;
            EXPECT_EQ(saw->updatesOn(), spin != 0) << "a still blade takes no update";
        }
        EXPECT_NEAR(static_cast<double>(spinning) / blades, 0.2, 0.08) << "one in five spins";
        l->kill();
        // The killed line leaves its saws behind, so the field is cleared before the other
        // direction is tried.
        state->globalSignals()->clearTheField();
        run(1);
    }
    auto circle = Thing::create<CircleSaw>(-20);
    EXPECT_EQ(circle->rotationSpeed(), 350) << "its argument is ignored";
    circle->setRotationSpeed(0);
    EXPECT_EQ(circle->rotationSpeed(), 350);
    auto blade = Thing::create<ShortSaw>(40);
    const double r0 = blade->rotation();
    // 16 frames are a quarter of a second, so 40 degrees per second turn the blade by 10.
    run(16);
    EXPECT_NEAR(blade->rotation() - r0, 40 * 16 * DT, 1e-9);
}

/// A plain enemy piece that counts its rewarded deaths.
class Victim final : public game::Piece {
  public:
    explicit Victim(Key key) : Piece(key, "victim") {}
    int rewarded = 0;
    int deaths = 0;
    // Counts the call before passing it on, so the piece still dies as usual. A second cut would
    // show up as 2 deaths.
    void die(bool reward) override {
        ++deaths;
        rewarded += reward;
        Piece::die(reward);
    }
};

// A row places a target, brings a blade onto it and lets the contact last. If the mark were read
// on each frame rather than at the start, the rows that clear it during the contact would end in a
// cut.
TEST_F(SawLines, ABladeCutsWhatIsNotMarkedWhenTheContactBegins) {
    enum class Who { Piece, Avatar };
    struct Row {
        const char* name;
        Who who;
        bool markedAtContact;
        bool clearedDuringContact;
        bool cut;
    };
    const std::vector<Row> table = {
        {"an unmarked piece dies", Who::Piece, false, false, true},
        {"a marked piece is spared", Who::Piece, true, false, false},
        {"the mark is read when the contact begins", Who::Piece, true, true, false},
        {"the unmarked avatar is hit", Who::Avatar, false, false, true},
        {"the marked avatar is spared", Who::Avatar, true, false, false},
        {"the avatar safe at the contact's start", Who::Avatar, true, true, false},
    };
    const double x = top.x + 80, y = top.y + 120;
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        auto& finger = *state->finger();
        // The same avatar serves several rows. Without this reset, life lost in one row or
        // invincibility left from a hit would change the next result.
        finger.setLife(3);
        finger.invincibilityTime = 0;
        std::shared_ptr<Victim> victim;
        Thing* target = &finger;
        if (row.who == Who::Piece) {
            victim = Thing::create<Victim>();
            victim->setPosition(x, y);
            target = victim.get();
        } else {
            // The touch point is in view coordinates and the position in world coordinates, hence
            // the camera offset taken off. The two must name the same spot, as the avatar follows
            // the touch point.
            finger.screenPos = {x - top.x, y - top.y};
            finger.setPosition(x, y);
            finger.enterScreen();
        }
        // Has to come before the blade is created, because the mark counts at the moment the
        // contact begins.
        target->setSafeFromSaw(row.markedAtContact);
        run(2);
        // The blade's right point, not the gap between its two points, over the touch point.
        auto saw = Thing::create<LongSaw>();
        saw->setPosition(x - 15, y);
        run(2);  // the contact begins
        if (row.clearedDuringContact) target->setSafeFromSaw(false);
        // The blade stays on its target for these frames, so a late cut after the mark is cleared,
        // or a second hit on the avatar, would show in the counts below.
        run(10);
        if (row.who == Who::Piece) {
            EXPECT_EQ(victim->deaths, row.cut ? 1 : 0);
            EXPECT_EQ(victim->rewarded, 0) << "never a reward";
            EXPECT_EQ(victim->killed(), row.cut);
            victim->kill();
        } else {
            EXPECT_EQ(finger.life(), row.cut ? 2 : 3);
            EXPECT_EQ(finger.isActive(), !row.cut);
            // The avatar is shared, so its mark must not reach the next row.
            finger.setSafeFromSaw(false);
            finger.leaveScreen();
        }
        EXPECT_FALSE(saw->killed()) << "the blade goes on";
        saw->kill();
        run(2);
    }
    EXPECT_EQ(state->scoreBuffer(), 0);
}

TEST_F(SawLines, ABladeIgnoresHitsAndAKilledLineLeavesItsSawsStandingTillTheFieldIsCleared) {
    auto l = straightLine(10);
    run(1);
    runFor(1);
    auto* saw = dynamic_cast<DaddySaw*>(spawned.at(0).saw.get());
    ASSERT_TRUE(saw);
    const double life = saw->life();
    // The hit is refused, and life, colour and return value all have to show it.
    EXPECT_FALSE(saw->hit(100));
    EXPECT_EQ(saw->life(), life);
    EXPECT_EQ(saw->colorNow(), 0xFFFFFFu) << "no flash";
    // Saws are moved by their line's clock and have no motion of their own here, so they stop
    // where they are rather than vanish.
    l->kill();
    run(1);
    const double y = saw->y();
    // Long enough to pass the spawn that was due at 2 s, so a line still at work would have added
    // a saw.
    runFor(3);
    ASSERT_TRUE(spawned.at(0).saw.get());
    EXPECT_EQ(saw->y(), y) << "its clock stopped with the line";
    EXPECT_EQ(spawned.size(), 1u) << "no more spawns";
    state->globalSignals()->clearTheField();
    run(1);
    EXPECT_FALSE(spawned.at(0).saw.get());
}

}  // namespace
