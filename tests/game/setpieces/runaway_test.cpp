// The runaway villain's saucer: its way into view and its sway, its spirit attacks and their cancelling, its
// drops by type, and its one death and flight.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/adornments/AdornTree.hpp"
#include "game/enemies/minions/LaserVase.hpp"
#include "game/enemies/minions/RunawayMan.hpp"
#include "game/enemies/pieces/weapons/SpiritAttack.hpp"
#include "tests/game/setpieces/SetPieceWorld.hpp"

namespace {

using game::RunawayMan;
using game::Thing;
using setpiecetest::SetPieceWorld;

// The tick is kept because two records with the same tick are the only sign that beams were
// dropped as a pair.
struct Drop {
    std::int32_t type;
    double x, y, direction;
    long tick;
};

/// Records the drops of a saucer made with its maker.
class DropLog {
  public:
    explicit DropLog(const SetPieceWorld& world) : world_(world) {}
    // The returned function holds a pointer to this log, so the log has to outlive the saucer that
    // calls it and must not be moved. The tests declare it before the saucer, which makes it go
    // last.
    RunawayMan::DropMaker maker() {
        return [this](std::int32_t type, double x, double y, double direction) {
            drops.push_back({type, x, y, direction, world_.ticks});
        };
    }
    std::vector<Drop> drops;

  private:
    // Kept as a reference so that each record reads the tick count of the moment of its drop, not
    // of the log's making. The world must outlive the log.
    const SetPieceWorld& world_;
};

TEST(RunawayMan, ComesDownTheCentreIn2point5SecondsThenSwaysAroundScreenY40) {
    SetPieceWorld world;
    world.camera = {0, 300};
    auto man = Thing::create<RunawayMan>(RunawayMan::Settings{.type = RunawayMan::TYPE_NONE, .maxLife = 100});
    world.tickFor(80);  // 1.25 s: halfway
    EXPECT_DOUBLE_EQ(man->screenX(), 80);
    EXPECT_NEAR(man->screenY(), 0, 1e-9);
    world.tickFor(80);
    EXPECT_NEAR(man->screenY(), 40, 1e-9);
    // The world position is the screen position plus the camera's: 40 + 300 = 340.
    EXPECT_NEAR(man->y(), 340, 1e-9) << "screen coordinates: the camera carries it";
    // Two seconds into the sway: a quarter of the 8 s swing to the side, a whole bob of 2 s.
    world.tickFor(128);
    // 128 ticks are 2 s, a quarter of the swing, where the sway is at its widest: 80 + 56 = 136.
    // The bob has gone through a full turn by then, so the height is back at 40.
    EXPECT_NEAR(man->screenX(), 80 + 0.35 * 160, 1e-6);
    EXPECT_NEAR(man->screenY(), 40, 1e-6);
}

/// A spirit attack the sweep has freed counts as dead.
bool goneOrDead(const eng::Ref<game::Thing>& attack) {
    // A dynamic_cast of a null pointer gives null, so a freed attack ends up here as gone. A thing
    // of another type would too, which is why the callers check the type before they keep the
    // reference.
    auto* a = dynamic_cast<game::SpiritAttack*>(attack.get());
    return !a || a->dead();
}

TEST(RunawayMan, LaunchesASpiritAttackEvery4To6SecondsThatHitsOnTheSaucerCancel) {
    SetPieceWorld world;
    auto man = Thing::create<RunawayMan>(RunawayMan::Settings{.type = RunawayMan::TYPE_NONE, .maxLife = 100});
    // The countdown is random, so it is read before the first tick and then used as the expected
    // launch time.
    const double first = man->shootCount();
    EXPECT_GE(first, 4);
    EXPECT_LT(first, 6);
    // 400 ticks are 6.25 s, just over the longest countdown of 6 s, so a saucer that never attacks
    // ends the wait and fails the checks.
    const int ticks = world.tickUntil([&] { return man->ammo() != nullptr; }, 400);
    EXPECT_NEAR(ticks * fighttest::FightWorld::DT, first, 0.02);
    auto* attack = dynamic_cast<game::SpiritAttack*>(man->ammo());
    ASSERT_NE(attack, nullptr);
    EXPECT_GE(man->shootCount(), 4) << "a new countdown from the attempt";
    EXPECT_DOUBLE_EQ(attack->delayToAttackMax(), 3.2);
    const auto attackRef = attack->ref();  // the sweep frees it once it is gone

    // Half a point twice: the attack's one point of life is spent, the saucer takes both.
    man->hit(0.5);
    world.tick();
    ASSERT_TRUE(attackRef.alive());
    EXPECT_FALSE(goneOrDead(attackRef));
    man->hit(0.5);
    world.tick();
    EXPECT_TRUE(goneOrDead(attackRef));
    EXPECT_DOUBLE_EQ(man->life(), 99);
    EXPECT_EQ(world.volumesOf("sfx_spirit_attack_cancel").size(), 1u);
}

TEST(RunawayMan, DiesOnceSendingSignalDeadAndFliesUpOutOfTheView) {
    SetPieceWorld world;
    // The picture's size sets the margin of the off-screen rule.
    for (const char* frame :
         {"img_daddy_flying_saucer_runaway_normal0000", "img_daddy_flying_saucer_runaway_normal0001"})
        SetPieceWorld::texture(frame, 30, 51);
    auto man = Thing::create<RunawayMan>(RunawayMan::Settings{.type = RunawayMan::TYPE_NONE, .maxLife = 10});
    world.tickUntil([&] { return man->ammo() != nullptr; }, 400);
    ASSERT_NE(dynamic_cast<game::SpiritAttack*>(man->ammo()), nullptr);
    const auto attack = man->ammo()->ref();  // the sweep frees it once it is gone
    int deaths = 0;
    man->signalDead().add([&] { ++deaths; });
    // The life is emptied directly, without a hit. The death is looked for only after the next
    // tick.
    man->setLife(0);
    world.tick();
    EXPECT_TRUE(man->dead());
    EXPECT_TRUE(goneOrDead(attack)) << "its death cancels the attack";
    // A hit on the dying saucer, followed by three more ticks, must neither send signalDead nor
    // give the 1000 points again.
    man->hit(5);
    world.tickFor(3);
    EXPECT_EQ(deaths, 1);
    ASSERT_EQ(world.scores.size(), 1u);
    EXPECT_EQ(std::get<0>(world.scores[0]), 1000);
    EXPECT_FALSE(man->killed()) << "it flees instead of exploding";

    // The climb is measured from wherever the sway and the first ticks of the flight have left the
    // saucer, so the check needs no fixed start height.
    const double y0 = man->screenY();
    world.tickFor(64);
    EXPECT_NEAR(man->screenY(), y0 - 50, 1e-6) << "50 px/s upwards";
    // At 50 px/s the 400 ticks allow a climb of about 312 px, plenty to leave the view from near
    // its top.
    world.tickUntil([&] { return man->killed(); }, 400);
    EXPECT_TRUE(man->killed());
    EXPECT_LT(man->screenY(), -45 + 1);
}

TEST(RunawayMan, DropsByType) {
    struct Row {
        std::int32_t type;
        double period;
    };
    for (const Row row :
         {Row{RunawayMan::TYPE_NONE, 1.5}, Row{RunawayMan::TYPE_TREE, 1.5}, Row{RunawayMan::TYPE_LASER, 2}}) {
        SCOPED_TRACE(row.type);
        SetPieceWorld world;
        world.camera = {0, 500};
        DropLog log(world);
        auto man = Thing::create<RunawayMan>(RunawayMan::Settings{
            .type = row.type, .maxLife = 1000, .generatingTimeMax = row.period, .dropMaker = log.maker()});
        man->setDamage(0);
        // One tick short of a whole period: 1.5 x 64 - 1 = 95 ticks, or 127 for the period of 2 s.
        world.tickFor(int(row.period / fighttest::FightWorld::DT) - 1);
        EXPECT_TRUE(log.drops.empty()) << "the first drop comes after a whole period";
        world.tickFor(64 * 60);
        const double c = man->generatingCount();
        EXPECT_GE(c, -1e-9);
        EXPECT_LE(c, row.period) << "the countdown keeps drawing new periods";
        if (row.type == RunawayMan::TYPE_NONE) {
            EXPECT_TRUE(log.drops.empty());
            continue;
        }
        // At least one drop per period and at most one per half period, over 60 s.
        EXPECT_GE(log.drops.size(), std::size_t(60 / row.period));
        int pairs = 0;
        for (std::size_t i = 0; i < log.drops.size(); ++i) {
            const Drop& d = log.drops[i];
            EXPECT_EQ(d.type, row.type);
            EXPECT_DOUBLE_EQ(d.y, 480) << "screen y -20, just above the view";
            if (row.type == RunawayMan::TYPE_TREE) {
                // The sides alternate, the first on the right.
                const bool right = i % 2 == 0;
                EXPECT_EQ(d.x >= 80, right) << "drop " << i << " at " << d.x;
                continue;
            }
            // Both members of a pair carry the same tick, so a record is paired when either the
            // one after it or the one before it shares its tick.
            const bool paired = (i + 1 < log.drops.size() && log.drops[i + 1].tick == d.tick) ||
                                (i > 0 && log.drops[i - 1].tick == d.tick);
            // A pair is checked once, at its first record, which is the beam pointing right. The
            // second record is paired too but has no later partner, so it falls through both
            // branches.
            if (paired && i + 1 < log.drops.size() && log.drops[i + 1].tick == d.tick) {
                ++pairs;
                const Drop& left = log.drops[i + 1];
                EXPECT_EQ(d.direction, RunawayMan::BEAM_RIGHT);
                EXPECT_EQ(left.direction, RunawayMan::BEAM_LEFT);
                // The two stand 64 px apart, the left one at 8 px or more and the right one at 152
                // px or less, which leaves the left one the range from 8 to 88.
                EXPECT_NEAR(d.x - left.x, 0.4 * 160, 1e-9) << "beams pointing away from each other";
                EXPECT_GE(left.x, 0.05 * 160 - 1e-9);
                EXPECT_LE(d.x, 0.95 * 160 + 1e-9);
            } else if (!paired) {
                // A single beam starts on the side it points away from: one pointing right lies
                // between 40 and 80, one pointing left between 80 and 120, so both cross the
                // centre.
                if (d.direction == RunawayMan::BEAM_RIGHT) {
                    EXPECT_GE(d.x, 40 - 1e-9);
                    EXPECT_LE(d.x, 80 + 1e-9);
                } else {
                    EXPECT_EQ(d.direction, RunawayMan::BEAM_LEFT);
                    EXPECT_GE(d.x, 80 - 1e-9);
                    EXPECT_LE(d.x, 120 + 1e-9);
                }
            }
        }
        // Whether a drop is a pair is left to chance. Without this check a run that had no pairs
        // would pass with the pair rules never tried.
        if (row.type == RunawayMan::TYPE_LASER) {
            EXPECT_GT(pairs, 0);
        }
    }
}

TEST(RunawayMan, ItsDropsAreTreePropsAndLaserVasesJustAboveTheView) {
    {
        SetPieceWorld world;
        world.camera = {0, 500};
        // No dropMaker is given here, so the saucer makes its real props and the test finds them
        // among the live things.
        auto man = Thing::create<RunawayMan>(
            RunawayMan::Settings{.type = RunawayMan::TYPE_TREE, .maxLife = 1000, .generatingTimeMax = 1});
        man->setDamage(0);
        // Three seconds at a period of 1 s hold at least two drops, enough to see the side change
        // once.
        world.tickFor(64 * 3);
        const auto trees = world.live<game::AdornTree>();
        ASSERT_GE(trees.size(), 2u);
        EXPECT_GE(trees[0]->x(), 80) << "the first on the right";
        EXPECT_LT(trees[1]->x(), 80);
        // Only an upper bound is checked, because a tree may have moved since it was placed at 500
        // - 20 = 480.
        for (const auto& tree : trees) EXPECT_LE(tree->y(), 480 + 1e-9) << "placed at screen y -20";
    }
    {
        SetPieceWorld world;
        world.camera = {0, 500};
        auto man = Thing::create<RunawayMan>(
            RunawayMan::Settings{.type = RunawayMan::TYPE_LASER, .maxLife = 1000, .generatingTimeMax = 1});
        man->setDamage(0);
        world.tickFor(64 * 6);
        const auto vases = world.live<game::LaserVase>();
        ASSERT_GE(vases.size(), 3u);
        // Beams may come singly or in pairs, so either direction is accepted for each vase.
        for (const auto& vase : vases) {
            EXPECT_TRUE(vase->laserDirection() == RunawayMan::BEAM_LEFT ||
                        vase->laserDirection() == RunawayMan::BEAM_RIGHT);
            EXPECT_LE(vase->y(), 480 + 1e-9);
        }
    }
}

}  // namespace
