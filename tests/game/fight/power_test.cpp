// The player's flames, missile, explosion and storm eye against pieces and props.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/adornments/Adornment.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/powers/PowerRedExplosion.hpp"
#include "game/powers/PowerRedMissile.hpp"
#include "game/powers/PowerYellowTempest.hpp"
#include "game/powers/projectiles/ProjectileBlueLightWave.hpp"
#include "game/powers/projectiles/ProjectileRedFlame.hpp"
#include "game/vfxs/VFXPowerHit.hpp"
#include "tests/game/fight/FightWorld.hpp"

namespace {

using fighttest::at;
using fighttest::FightWorld;
using game::Piece;
using game::Thing;

// Drives the player's shots and powers through a simulated world and checks lives, positions,
// deaths and hit marks. A test builds a FightWorld first, since the shot pools belong to it, then
// sets up the shot and what it meets, and advances time with tick, tickFor or tickUntil. Where
// draws or sounds are checked, recordDraws or hear comes before the action to be logged. Results
// are read from the objects, from the world's logs or from world.state. DT is 1/64 s, so 64
// updates make one second and multiples of it are exact in a double.
constexpr double DT = FightWorld::DT;

// Sets the life after creation. The default of 10 lets damages be told apart: 9 is left after a
// hit of 1, 6 after one of 4, 4 after one of 6. Some callers drop the returned pointer and still
// expect the piece to be hit, so the world has to keep it going without them.
std::shared_ptr<Piece> piece(double x, double y, double life = 10) {
    auto p = Thing::create<Piece>("piece", at(x, y));
    p->setLifePoints(life);
    return p;
}
// Returned as a Thing rather than an Adornment, so props and pieces can share one container. It
// stands for the objects that shots damage although they are not enemies.
std::shared_ptr<Thing> prop(double x, double y, double life = 10) {
    auto p = Thing::create<game::Adornment>("prop", at(x, y));
    p->setLifePoints(life);
    return p;
}

/// A red flame drawn from its pool at (80, 200) heading up.
game::ProjectileRedFlame& drawFlame(unsigned generations, bool right, bool left, double lifeSpan = 2,
                                    const eng::Ref<Thing>& notHit = {}) {
    // The reach is not part of this record; callers set maxDistance on the flame they get back,
    // before the first tick.
    game::PoolObjectParams record;
    record.x = 80;
    record.y = 200;
    record.direction = 180;
    record.generationsToCreate = static_cast<int>(generations);
    record.lifeSpan = lifeSpan;
    record.multiplyToRight = right;
    record.multiplyToLeft = left;
    record.thingToNotHit = notHit;
    auto flame = game::Factories::redShotFactory->getAs<game::ProjectileRedFlame>(record);
    EXPECT_NE(flame, nullptr);
    // The local pointer ends here, so the reference stays usable because something outside this
    // function holds the flame. Callers read it even after its death.
    return *flame;
}

// With a reach of 150, the flame should be at 200 - 150 * (1 - e^-1), about 105.2, after one
// second. It approaches its reach without arriving: after its 2 s it is at about 70.3, not 50.
TEST(RedFlame, ItEasesTowardItsReachFadesInItsSecondHalfAndDiesAtItsLifeSpan) {
    FightWorld world;
    auto& flame = drawFlame(0, false, false);
    flame.maxDistance = 150;
    const auto ref = flame.ref();
    // 128 updates are exactly the life span of 2 s, and the flame must still be alive after the
    // last of them. Update 129 ends it.
    for (int frame = 1; frame <= 128; ++frame) {
        world.tick();
        const double t = frame * DT;
        ASSERT_TRUE(ref.alive());
        EXPECT_NEAR(flame.y(), 200 - 150 * (1 - std::exp(-t)), 1e-6) << t;
        EXPECT_NEAR(flame.x(), 80, 1e-6);
        // Twice the share of life left, clamped: 1 up to t = 1, 0.5 at t = 1.5 and 0 at t = 2.
        EXPECT_NEAR(flame.view()->alpha(), std::clamp(2 * (2 - t) / 2, 0.0, 1.0), 1e-9) << t;
    }
    world.tick();
    EXPECT_TRUE(flame.killed()) << "the first update past its life";
}

// Lets a flame fly for hitAfter updates, puts a piece on its position and reads the flames drawn
// in the next update. The number of children is the generations times the enabled sides: 3 with
// one side give 3, 2 with both give 4. Their points start at the hit and go up in steps of 10 px,
// and at a point the right child (270) is drawn before the left one (90).
TEST(RedFlame, AHitSplitsItSidewaysPastTheObjectHitWithAShorterReach) {
    struct Row {
        const char* name;
        unsigned generations;
        bool right, left;
        int hitAfter;                                     // frames of flight before the piece comes
        std::vector<std::pair<double, double>> children;  // y offset from the hit, direction
    };
    const std::vector<Row> table = {
        {"both sides", 1, true, true, 4, {{0, 270}, {0, 90}}},
        {"right only", 1, true, false, 4, {{0, 270}}},
        {"left only, three points", 3, false, true, 4, {{0, 90}, {-10, 90}, {-20, 90}}},
        {"two points, both sides", 2, true, true, 4, {{0, 270}, {0, 90}, {-10, 270}, {-10, 90}}},
        {"late in its life", 1, true, true, 96, {{0, 270}, {0, 90}}},
        {"no generations", 0, true, true, 4, {}},
        {"no sides", 2, false, false, 4, {}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        FightWorld world;
        // Recording starts before the parent is drawn, so reds[0] is the parent and the children
        // begin at index 1.
        world.recordDraws();
        auto& flame = drawFlame(row.generations, row.right, row.left);
        flame.maxDistance = 240;
        world.tickFor(row.hitAfter);
        // Time and place are read before the update that hits, because the children are measured
        // from them: the hit is settled before the flame moves or ages any further.
        const double hitTime = flame.currentTime();
        const double hx = flame.x(), hy = flame.y();
        auto target = piece(hx, hy);
        world.tick();
        ASSERT_TRUE(flame.killed()) << "the flame dies in its hit";
        EXPECT_EQ(target->life(), 9);
        const auto reds = world.drawsOf("red");
        ASSERT_EQ(reds.size(), row.children.size() + 1);
        for (std::size_t i = 0; i < row.children.size(); ++i) {
            SCOPED_TRACE("child " + std::to_string(i));
            const auto& r = reds[i + 1].record;
            EXPECT_NEAR(*r.x, hx, 1e-9);
            EXPECT_NEAR(*r.y, hy + row.children[i].first, 1e-9);
            EXPECT_EQ(r.direction, row.children[i].second);
            // Zero generations and no sides keep a child from splitting in turn. The last two rows
            // show that either one is enough.
            EXPECT_EQ(r.generationsToCreate, 0);
            EXPECT_EQ(r.lifeSpan, 2);
            EXPECT_FALSE(r.multiplyToRight.value_or(false));
            EXPECT_FALSE(r.multiplyToLeft.value_or(false));
            // The child starts inside the piece, so without this reference it would hit it at
            // once.
            EXPECT_EQ(r.thingToNotHit.get(), target.get());
            auto* child = dynamic_cast<game::ProjectileRedFlame*>(reds[i + 1].shot.get());
            ASSERT_NE(child, nullptr);
            // The reach shrinks with the life the parent had left: after 4 updates it is 240 * (2
            // - 0.0625) / 2 = 232.5, after 96 updates 240 * 0.5 / 2 = 60.
            EXPECT_NEAR(child->maxDistance, 240 * (2 - hitTime) / 2, 1e-9);
        }
        // The children pass through the piece that split their parent.
        world.tickFor(20);
        EXPECT_EQ(target->life(), 9);
        for (std::size_t i = 1; i < reds.size(); ++i) EXPECT_TRUE(reds[i].shot.alive());
        const auto marks = world.drawsOf("hit");
        // The one mark comes from the parent's hit; 20 more updates of the children add none.
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0].record.color, 0xFF9C42u);
        EXPECT_EQ(marks[0].record.imageType, game::VFXPowerHit::IMG_BLAST);
    }
}

TEST(RedFlame, OneHittingAtThreeQuartersOfItsLifeGivesChildrenAQuarterOfItsReach) {
    FightWorld world;
    world.recordDraws();
    auto& flame = drawFlame(1, true, false);
    flame.maxDistance = 200;
    world.tickFor(96);  // 1.5 s of a 2 s life
    piece(flame.x(), flame.y());
    world.tick();
    const auto reds = world.drawsOf("red");
    ASSERT_EQ(reds.size(), 2u);
    // 200 * (2 - 1.5) / 2 = 50, with no rounding on the way, so an exact comparison holds.
    EXPECT_DOUBLE_EQ(dynamic_cast<game::ProjectileRedFlame*>(reds[1].shot.get())->maxDistance, 50);
}

TEST(RedFlame, TheObjectToSpareIsPassedAndAnyOtherHit) {
    FightWorld world;
    auto spared = piece(80, 150);
    auto other = prop(80, 100);
    auto& flame = drawFlame(1, true, true, 2, spared->ref());
    // With this reach the flame covers the 100 px to the prop in about 0.4 s, long before its life
    // span ends.
    flame.maxDistance = 300;
    const int frames = world.tickUntil([&] { return flame.killed(); }, 200);
    ASSERT_GT(frames, 0) << "it never hit";
    EXPECT_EQ(spared->life(), 10);
    // A flame is also killed at the end of its life span, so the prop's lost point is what proves
    // the hit.
    EXPECT_EQ(other->life(), 9);
    EXPECT_LT(flame.y(), 120) << "it flew through the spared piece to the prop";
}

TEST(PlayerShots, EachKindHurtsAndMarksItsHitInItsColourAndType) {
    using Draw = std::function<std::shared_ptr<Thing>()>;
    // The pools are the world's: looked up when the shot is drawn.
    using Pool = std::function<game::Factory*()>;
    // The outer call fixes the pool getter and the direction; the inner one runs later and fills a
    // fresh record. Zero swing and no targeting keep the leaf on a straight line, so it meets the
    // first piece just as the bolts do.
    const auto pooled = [](Pool pool, std::optional<double> direction) -> Draw {
        return [pool, direction] {
            game::PoolObjectParams record;
            record.x = 80;
            record.y = 200;
            record.direction = direction;
            record.speed = 200;
            record.xAmplitude = 0;
            record.sinFrequence = 0;
            record.targeted = false;
            auto shot = pool()->get(record);
            return std::dynamic_pointer_cast<Thing>(shot);
        };
    };
    struct Row {
        const char* kind;
        Draw draw;
        bool passes;  // through the first piece to the second
        std::uint32_t color;
        int imageType;
        bool markOnTarget;  // else where the shot is
    };
    const std::vector<Row> table = {
        // The blue bolt flies straight up whatever the record says.
        {"blue bolt", pooled([] { return game::Factories::blueShotFactory; }, 90), false, 0xEEEEFF,
         game::VFXPowerHit::IMG_DEFAULT, false},
        {"yellow bolt", pooled([] { return game::Factories::yellowShotFactory; }, 180), false, 0xFEFECC,
         game::VFXPowerHit::IMG_SHOCK, false},
        {"green leaf", pooled([] { return game::Factories::greenShotFactory; }, 180), false, 0xDDFFDD,
         game::VFXPowerHit::IMG_CUT, false},
        {"blue wave",
         [] {
             return std::static_pointer_cast<Thing>(
                 Thing::create<game::ProjectileBlueLightWave>(80, 200, 180));
         },
         true, 0xEEEEFF, game::VFXPowerHit::IMG_CUT, true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.kind);
        FightWorld world;  // the pools of this world
        world.recordDraws();
        // The pieces stand 3 px beside the shot's line at x 80, close enough to be hit. A mark at
        // x 83 therefore took the target's position, any other x the shot's.
        auto first = piece(83, 140);
        auto second = piece(83, 60);
        auto shot = row.draw();
        ASSERT_NE(shot, nullptr);
        // At the record's 200 px/s, 40 updates cover 125 px, from y 200 well past the first piece
        // at 140.
        world.tickFor(40);
        // A bolt or leaf takes 1 point and the wave 4. Together with the one mark per piece
        // checked below, a life of 6 means that the wave hurt the piece in a single hit while
        // passing over it.
        EXPECT_EQ(first->life(), row.passes ? 6 : 9) << "hit once";
        EXPECT_EQ(second->life(), row.passes ? 6 : 10);
        EXPECT_EQ(shot->killed(), !row.passes) << "a bolt or leaf dies in its hit, the wave goes on";
        const auto marks = world.drawsOf("hit");
        ASSERT_EQ(marks.size(), row.passes ? 2u : 1u);
        for (const auto& m : marks) {
            EXPECT_EQ(m.record.color, row.color);
            EXPECT_EQ(m.record.imageType, row.imageType);
            EXPECT_EQ(*m.record.x == 83, row.markOnTarget) << "at " << *m.record.x;
        }
    }
}

// ---- the missile and its explosion ----------------------------------------------------------------------

TEST(RedMissile, WithNoPieceItClimbsFasterAndLeavesTheTop) {
    FightWorld world;
    auto missile = Thing::create<game::PowerRedMissile>(game::PowerRedMissile::Settings{.x = 80, .y = 200});
    EXPECT_EQ(missile->velocity().x, 0);
    EXPECT_EQ(missile->velocity().y, -1);
    world.tickFor(64);
    EXPECT_NEAR(missile->velocity().y, -1 - 30, 1e-6) << "30 px/s² up with the default acceleration";
    EXPECT_EQ(missile->velocity().x, 0);
    EXPECT_LT(missile->fixedY, 200 - 10);
    EXPECT_NEAR(missile->fixedX, 80, 64) << "a jitter of at most 1 px an update";
    // At that acceleration the top is about 3.6 s from the start, some 230 updates, so 600 leave
    // ample room.
    const int frames = world.tickUntil([&] { return missile->killed(); }, 600);
    EXPECT_GT(frames, 0) << "removed once off the top";
    EXPECT_LT(missile->fixedY, 0);
    // Leaving the screen is not a burst.
    EXPECT_EQ(world.state.all<game::PowerRedExplosion>().size(), 0u);
}

TEST(RedMissile, ItKicksAwayFromItsTargetThenSwingsInAndBurstsIntoTheExplosion) {
    FightWorld world;
    world.hear({game::PowerRedExplosion::SOUND});
    world.recordDraws();
    // The prop stands 20 px from the target and the other piece about 90 px, so a blast centred
    // near the target should reach the first two and miss the third.
    auto target = piece(80, 60);
    auto near = prop(100, 60);
    auto far = piece(155, 10);
    auto missile = Thing::create<game::PowerRedMissile>(game::PowerRedMissile::Settings{.x = 80, .y = 200});
    EXPECT_EQ(missile->target(), target.get());
    EXPECT_NEAR(missile->velocity().x, 0, 1e-9);
    // y grows downward, so +80 leads away from a target straight above. The missile has to turn
    // round before it can reach it.
    EXPECT_NEAR(missile->velocity().y, 80, 1e-9) << "80 px/s away from the target";
    const int frames = world.tickUntil([&] { return missile->killed(); }, 400);
    ASSERT_GT(frames, 0) << "it never reached its target";
    EXPECT_EQ(target->life(), 10) << "the missile itself deals nothing";
    auto explosion = world.state.first<game::PowerRedExplosion>();
    ASSERT_NE(explosion, nullptr);
    EXPECT_NEAR(explosion->x(), missile->x(), 1e-9);
    // 70 updates are about 1.09 s, enough for the explosion to finish, so damage dealt twice would
    // show in the lives below.
    world.tickFor(70);
    EXPECT_EQ(target->life(), 4) << "6, once";
    EXPECT_EQ(near->life(), 4) << "props too";
    EXPECT_EQ(far->life(), 10) << "out of its reach";
    EXPECT_TRUE(explosion->killed());
    EXPECT_EQ(world.playsOf(game::PowerRedExplosion::SOUND).size(), 1u);
    // Two marks, for the target and the prop. A mark of the same look from the missile's own
    // contact would make it three.
    int blasts = 0;
    for (const auto& d : world.drawsOf("hit"))
        if (d.record.color == 0xFF9C42u && d.record.imageType == game::VFXPowerHit::IMG_BLAST) ++blasts;
    EXPECT_EQ(blasts, 2) << "a mark on each object the explosion hurt";
}

TEST(RedMissile, ADyingTargetCostsTwoStillUpdatesThenTheNextIsChased) {
    FightWorld world;
    // The first piece is 100 px from the launch point and the second about 171, so the choice
    // between them is clear.
    auto first = piece(80, 100);
    auto second = piece(20, 40);
    auto missile = Thing::create<game::PowerRedMissile>(game::PowerRedMissile::Settings{.x = 80, .y = 200});
    ASSERT_EQ(missile->target(), first.get());
    world.tickFor(3);
    // The piece dies between two updates, so the missile learns of it in its next one.
    first->die(false);
    const double sx = missile->fixedX, sy = missile->fixedY;
    // One update drops the dead target, the next picks a new one and the third moves. Comparing
    // the position exactly also rules out the small jitter of a flying missile during the two
    // still updates.
    world.tick();
    EXPECT_EQ(missile->target(), nullptr) << "dropped";
    EXPECT_EQ(missile->fixedX, sx);
    EXPECT_EQ(missile->fixedY, sy);
    world.tick();
    EXPECT_EQ(missile->target(), second.get()) << "the next nearest";
    EXPECT_EQ(missile->fixedX, sx);
    EXPECT_EQ(missile->fixedY, sy);
    world.tick();
    EXPECT_NE(missile->fixedY, sy) << "on its way again";
    // The missile deals no damage itself, so lost life here means that its explosion reached the
    // piece.
    const int frames = world.tickUntil([&] { return second->life() < 10; }, 600);
    EXPECT_GT(frames, 0) << "it burst on the second piece";
}

// At zero distance there is no direction to kick away from, and dividing by the distance would
// give NaN. The target is still taken, but the velocity is the (0, -1) of a missile without one.
TEST(RedMissile, ATargetAtTheLaunchPointGivesTheKickOfNoTarget) {
    FightWorld world;
    auto target = piece(80, 200);
    auto missile = Thing::create<game::PowerRedMissile>(game::PowerRedMissile::Settings{.x = 80, .y = 200});
    EXPECT_EQ(missile->target(), target.get());
    EXPECT_EQ(missile->velocity().x, 0);
    EXPECT_EQ(missile->velocity().y, -1);
    world.tick();
    EXPECT_TRUE(missile->killed()) << "and it bursts on it";
    auto explosion = world.state.first<game::PowerRedExplosion>();
    ASSERT_NE(explosion, nullptr);
    // A NaN born of the zero distance would carry over into the explosion's position, so both
    // coordinates are tested for it.
    EXPECT_TRUE(std::isfinite(explosion->x()) && std::isfinite(explosion->y()));
}

TEST(RedMissile, TouchingTwoObjectsAtOnceItBurstsOnce) {
    FightWorld world;
    auto a = piece(80, 120);
    auto b = prop(84, 120);
    // x 82 lies midway between the two objects, so both contacts begin in the same update and
    // either could set off the burst.
    auto missile = Thing::create<game::PowerRedMissile>(game::PowerRedMissile::Settings{.x = 82, .y = 120});
    world.tick();
    EXPECT_TRUE(missile->killed());
    // This counts additions by type name, so two explosions made within one update would give 2.
    EXPECT_EQ(std::count(world.added.begin(), world.added.end(), "PowerRedExplosion"), 1);
}

// Finds the update in which the piece first loses life and compares it with the blast's active
// window, 5/17 s (about 0.294) to 12/17 s (about 0.706). A piece inside from the start is hurt
// when the window opens, one entering at 0.5 s on entry, and one entering at about 0.72 s not at
// all, which hurtFrom -1 stands for.
TEST(RedExplosion, ItHurtsWhatIsInsideOrEntersBetweenFiveAndTwelveSeventeenths) {
    struct Row {
        double enterAt;  // the piece comes into the blast then; -1: it is inside from the start
        double hurtFrom, hurtTo;
    };
    const std::vector<Row> table = {
        {-1, 5.0 / 17, 5.0 / 17 + 2 * DT}, {0.5, 0.5, 0.5 + 2 * DT}, {12.0 / 17 + DT, -1, -1}};
    for (const auto& row : table) {
        SCOPED_TRACE("enters at " + std::to_string(row.enterAt));
        FightWorld world;
        world.camera = {0, 300};
        auto target = piece(row.enterAt < 0 ? 80 : 300, 420);
        auto blast = Thing::create<game::PowerRedExplosion>(80, 420);
        double hurt = -1;
        // i * DT is the time at the end of update i. The last i is 76, about 1.19 s, when the
        // blast must be gone.
        for (int i = 1; i * DT < 1.2; ++i) {
            // (i - 1) * DT is the time before this update. For 0.5 the piece is moved before
            // update 33 and can be hurt at 33/64, about 0.516, inside the tolerance of two
            // updates. The test on x makes the move happen once.
            if (row.enterAt >= 0 && (i - 1) * DT >= row.enterAt && target->x() != 80)
                target->setPosition(80, 420);
            world.tick();
            if (hurt < 0 && target->life() < 10) hurt = i * DT;
        }
        EXPECT_EQ(target->life(), row.hurtFrom < 0 ? 10 : 4) << "6, once";
        if (row.hurtFrom >= 0) {
            EXPECT_GE(hurt, row.hurtFrom);
            EXPECT_LE(hurt, row.hurtTo);
        }
        EXPECT_TRUE(blast->killed()) << "gone after its second";
    }
}

TEST(RedExplosion, ItStaysAtItsScreenPointWhileTheCameraMoves) {
    FightWorld world;
    world.camera = {0, 300};
    auto blast = Thing::create<game::PowerRedExplosion>(80, 400);
    for (int i = 0; i < 30; ++i) {
        // The camera rises 60 px over the loop, so the blast's world y has to go from 400 to 340
        // to stay at screen y 100.
        world.camera.y -= 2;
        world.tick();
        EXPECT_DOUBLE_EQ(blast->screenY(), 100);
    }
}

// ---- the storm eye
// ------------------------------------------------------------------------------------------

TEST(YellowTempest, WithNothingToStrikeItPulsesTenTimesInPlaceAndGoes) {
    FightWorld world;
    auto eye = Thing::create<game::PowerYellowTempest>(
        game::PowerYellowTempest::Settings{.x = 80, .y = 150, .size = 10, .speed = 100});
    std::vector<double> pulses;
    int last = eye->size();
    // At the widest gap allowed below, 18 updates, the tenth pulse comes at update 1 + 9 * 18 =
    // 163, so 200 leave room.
    for (int i = 1; i <= 200 && !eye->killed(); ++i) {
        world.tick();
        if (eye->size() != last) pulses.push_back(i * DT), last = eye->size();
    }
    ASSERT_EQ(pulses.size(), 10u);
    EXPECT_EQ(pulses[0], DT) << "the first pulse at the first update";
    for (std::size_t i = 1; i < pulses.size(); ++i) {
        EXPECT_GE(pulses[i] - pulses[i - 1], 0.25);
        EXPECT_LE(pulses[i] - pulses[i - 1], 0.25 + 2 * DT) << "a frame late at most";
    }
    EXPECT_TRUE(eye->killed()) << "removed at the tenth pulse";
    EXPECT_EQ(eye->fixedX, 80) << "no enemy: it stays where it was released";
    EXPECT_EQ(eye->fixedY, 150);
}

TEST(YellowTempest, EveryObjectItCoversIsStruckEachPulseWhileTheBudgetLasts) {
    struct Row {
        int size;
        int objects;
        int frames;
        std::vector<double> lives;  // of the objects, lowest first
        bool gone;
    };
    const std::vector<Row> table = {
        {10, 1, 64, {6}, false},       // 4 a second
        {10, 3, 2, {9, 9, 9}, false},  // one pulse
        {1, 3, 2, {9, 9, 10}, true},   // the check before each strike lets one more through
        {4, 2, 32, {8, 8}, true},      // two pulses spend it
    };
    for (const auto& row : table) {
        SCOPED_TRACE("size " + std::to_string(row.size) + ", " + std::to_string(row.objects) + " objects");
        FightWorld world;
        world.recordDraws();
        std::vector<std::shared_ptr<Thing>> objects;
        // Pieces and props alternate 1 px apart, so they lie under the eye together and both kinds
        // are shown to be struck.
        for (int i = 0; i < row.objects; ++i)
            objects.push_back(i % 2 ? prop(78 + i, 150)
                                    : std::static_pointer_cast<Thing>(piece(78 + i, 150)));
        auto eye = Thing::create<game::PowerYellowTempest>(
            game::PowerYellowTempest::Settings{.x = 80, .y = 150, .size = row.size, .speed = 0});
        // With the first pulse at update 1 and gaps of 16 to 18 updates, 2 updates hold one pulse,
        // 32 hold two and 64 hold four. The single object thus ends at 10 - 4 = 6.
        world.tickFor(row.frames);
        // Struck in the order their contacts began, which the physics decides: compare the sorted lives.
        std::vector<double> lives;
        for (const auto& o : objects) lives.push_back(o->life());
        std::sort(lives.begin(), lives.end());
        EXPECT_EQ(lives, row.lives);
        EXPECT_EQ(eye->killed(), row.gone);
        for (const auto& d : world.drawsOf("hit")) {
            EXPECT_EQ(d.record.color, 0xFEFECCu);
            EXPECT_EQ(d.record.imageType, game::VFXPowerHit::IMG_SHOCK);
        }
    }
}

TEST(YellowTempest, ItChasesTheNearestPieceAndDriftsOnWhenItsTargetDies) {
    FightWorld world;
    // 1000 points of life keep the piece from dying of the pulses, so the test decides when it
    // dies.
    auto target = piece(80, 30, 1000);
    auto eye = Thing::create<game::PowerYellowTempest>(
        game::PowerYellowTempest::Settings{.x = 80, .y = 200, .size = 10, .speed = 100});
    world.tick();  // finds it
    EXPECT_EQ(eye->target(), target.get());
    world.tick();
    EXPECT_NEAR(eye->velocity().x, 0, 1e-9);
    EXPECT_NEAR(eye->velocity().y, -100, 1e-9) << "toward it at its speed";
    // Taken before the death, because the update that drops the target still moves the eye. With
    // the 4 after it that makes 5 * 100 / 64 = 7.8125 px.
    const double y = eye->fixedY;
    target->die(false);
    world.tick();
    EXPECT_EQ(eye->target(), nullptr);
    world.tickFor(4);
    EXPECT_NEAR(eye->fixedY, y - 5 * 100 * DT, 1e-6) << "drifting on along its last velocity";
    EXPECT_TRUE(eye->hit(5) == false && eye->life() == eye->maxLife()) << "it cannot be hurt";
}

// Zero distance gives no direction, so the eye keeps the velocity it had, here zero. A division by
// the distance would give NaN, which fails these equalities.
TEST(YellowTempest, ATargetExactlyAtTheEyeLeavesItsVelocity) {
    FightWorld world;
    auto target = piece(80, 150, 1000);
    auto eye = Thing::create<game::PowerYellowTempest>(
        game::PowerYellowTempest::Settings{.x = 80, .y = 150, .size = 10, .speed = 100});
    world.tickFor(5);
    EXPECT_EQ(eye->target(), target.get());
    EXPECT_EQ(eye->velocity().x, 0);
    EXPECT_EQ(eye->velocity().y, 0);
    EXPECT_EQ(eye->fixedX, 80);
    EXPECT_EQ(eye->fixedY, 150);
}

TEST(YellowTempest, TheAvatarIsNeverStruck) {
    FightWorld world;
    auto& finger = world.fingerAt(80, 150);
    auto eye = Thing::create<game::PowerYellowTempest>(
        game::PowerYellowTempest::Settings{.x = 80, .y = 150, .size = 10, .speed = 0});
    // 40 updates take in three pulses. The avatar stands at the eye's own point, yet no contact is
    // counted, so a pulse finds nothing to strike.
    world.tickFor(40);
    EXPECT_EQ(finger.life(), 3);
    EXPECT_EQ(eye->numTouching(), 0u);
}

}  // namespace
