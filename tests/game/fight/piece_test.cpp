// Pieces and their slots: assemblies that move, turn and layer as one, die outermost first and go together,
// status effects, and the end of every piece when everyone should die.
#include "game/enemies/pieces/Piece.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "game/enemies/pieces/CollisionBox.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "game/enemies/pieces/effects/VulnerableEffect.hpp"
#include "game/factories/Factories.hpp"
#include "game/powers/Power.hpp"
#include "game/vfxs/PoolVFX.hpp"
#include "game/vfxs/VFX.hpp"
#include "game/vfxs/VFXMediumExplosion.hpp"
#include "tests/game/fight/FightWorld.hpp"
#include "tests/game/state/StateFixture.hpp"

namespace {

using fighttest::at;
using fighttest::FightWorld;
using game::Piece;
using game::PieceSlot;
using game::Thing;

/// A piece with a picture (so that flashes show) and points, which mounts parts in public.
class TestPiece : public Piece {
  public:
    explicit TestPiece(Key key, std::string name = "part", std::int32_t points = 0, double x = 80,
                       double y = 120)
        : Piece(key, std::move(name), at(x, y)), points_(points) {}
    using Piece::addSlot;
    /// Mounts a part in a new slot and returns the slot.
    std::shared_ptr<PieceSlot> mount(const std::shared_ptr<Piece>& part, double ox, double oy,
                                     double start = 0, bool front = true) {
        // The slot is built on this piece, takes the part, and is then added here. It is returned
        // so that a test can look into it or refill it later.
        auto slot = std::make_shared<PieceSlot>(
            *this,
            PieceSlot::Mount{.offsetX = ox, .offsetY = oy, .startAngle = start, .frontInGroup = front});
        addSlot(slot->attachPiece(part));
        return slot;
    }

  protected:
    void afterConstruct() override {
        // The points are set here because points_ is not yet initialised while Piece's own
        // constructor runs.
        Piece::afterConstruct();
        setScorePoints(points_);
    }
    void initViews() override { addView(std::make_shared<eng::Image>(eng::Texture::solid(8, 8, 0xFFFFFF))); }

  private:
    std::int32_t points_;
};

/// What happened to pieces, in order.
struct Journal {
    std::vector<std::string> lines;
    // The listeners hold a pointer to this journal and a copy of the name. The journal must
    // therefore outlive the pieces it watches, while the name passed in may be a temporary.
    void watch(Piece& piece, const std::string& name) {
        piece.signalScore().add([this, name] { lines.push_back(name + " scores"); });
        piece.signalDead().add([this, name] { lines.push_back(name + " dead"); });
        piece.signalDestroyed().add([this, name] { lines.push_back(name + " removed"); });
    }
    long count(const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }
};

// Counts every draw from the explosion pool, not the explosions still on screen. The count starts
// afresh with each FightWorld, so tests that build one per row expect the same total each time.
std::size_t explosions() {
    return game::Factories::vfxExplosionFactory->objectPool()->numDraws();
}

TEST(PieceSlots, PartsFollowTheirBasesOffsetAngleAndFlags) {
    struct Row {
        const char* what;
        double ox, oy, start, baseRotation, internal;
        bool groupIndependent, rotationIndependent, positionIndependent;
        double dx, dy, rotation;  // of the part, after the turn
        int group;                // of the part, the base being in 5
    };
    // With y pointing down, a turn by a takes (ox, oy) to (ox cos a - oy sin a, ox sin a + oy cos
    // a), so (0, 20) at 90 degrees becomes (-20, 0). The rotations add up base, start angle and
    // own turn: 90 + 30 + 10 = 130. A rotation-independent part keeps just its own 10, though its
    // offset still turns with the base.
    const std::vector<Row> table = {
        {"below the centre, turned a quarter", 0, 20, 0, 90, 0, false, false, false, -20, 0, 90, 5},
        {"an arm, turned half", 31, -10, 0, 180, 0, false, false, false, -31, 10, 180, 5},
        {"start angle and its own turn", 0, 20, 30, 90, 10, false, false, false, -20, 0, 130, 5},
        {"rotation-independent", 0, 20, 30, 90, 10, false, true, false, -20, 0, 10, 5},
        {"position-independent", 0, 20, 0, 90, 0, false, false, true, 0, 0, 90, 5},
        {"group-independent", 0, 20, 0, 90, 0, true, false, false, -20, 0, 90, 7},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        FightWorld world;
        auto base = Thing::create<TestPiece>("base");
        // The part starts exactly where the base stands, so a position-independent one shows a
        // distance of 0 after the turn.
        auto part = Thing::create<TestPiece>("part", 0, 80, 120);
        // A group other than the base's 5, so that taking over the base's group can be told from
        // keeping its own.
        part->setGroup(7);
        part->setInternalRotation(row.internal);
        auto slot = std::make_shared<PieceSlot>(
            *base, PieceSlot::Mount{.offsetX = row.ox,
                                    .offsetY = row.oy,
                                    .startAngle = row.start,
                                    .groupIndependent = row.groupIndependent,
                                    .rotationIndependent = row.rotationIndependent,
                                    .positionIndependent = row.positionIndependent});
        base->addSlot(slot->attachPiece(part));
        // The turn comes after the mounting, so the part's new place, rotation and group are all
        // the slot's doing.
        base->setRotation(row.baseRotation);
        EXPECT_NEAR(part->x() - base->x(), row.dx, 1e-9);
        EXPECT_NEAR(part->y() - base->y(), row.dy, 1e-9);
        EXPECT_NEAR(part->rotation(), row.rotation, 1e-9);
        EXPECT_NEAR(part->internalRotation(), row.internal, 1e-9) << "its own turn survives the base's";
        EXPECT_EQ(part->group(), row.group);
        // Moving reuses the offset of the last turn.
        base->setPosition(100, 50);
        // The independent part stays at its first x of 80 while the others move along, for example
        // to 100 - 20 = 80 and 50 + 0 = 50 in the first row.
        if (row.positionIndependent) {
            EXPECT_EQ(part->x(), 80);
        } else {
            EXPECT_NEAR(part->x() - 100, row.dx, 1e-9);
            EXPECT_NEAR(part->y() - 50, row.dy, 1e-9);
        }
    }
}

TEST(PieceSlots, ChainsOfSlotsMoveAndTurnAsOne) {
    FightWorld world;
    auto body = Thing::create<TestPiece>("body");
    auto arm = Thing::create<TestPiece>("arm");
    auto gun = Thing::create<TestPiece>("gun");
    body->mount(arm, 31, -10);
    arm->mount(gun, 0, 45, 0);
    // Offsets add up along the chain: 80 + 31 = 111 across and 120 - 10 + 45 = 155 down.
    EXPECT_EQ(gun->x(), 80 + 31);
    EXPECT_EQ(gun->y(), 120 - 10 + 45);
    body->setRotation(90);
    // The arm's offset (31, -10) turned by 90 degrees becomes (10, 31), which puts it at (90,
    // 151). The gun's (0, 45) becomes (-45, 0), so it ends at (45, 151).
    EXPECT_NEAR(arm->x(), 80 + 10, 1e-9);
    EXPECT_NEAR(arm->y(), 120 + 31, 1e-9);
    EXPECT_NEAR(gun->x(), arm->x() - 45, 1e-9) << "the arm's own slot turned with it";
    EXPECT_NEAR(gun->y(), arm->y(), 1e-9);
    EXPECT_NEAR(gun->rotation(), 90, 1e-9);
    body->setPosition(0, 0);
    // The turned offsets are kept when the body moves: 0 + 10 - 45 = -35.
    EXPECT_NEAR(gun->x(), 10 - 45, 1e-9);
    // The group has to pass through the arm to reach the gun, and the gun's picture has to change
    // layers with it.
    body->setGroup(8);
    EXPECT_EQ(gun->group(), 8);
    EXPECT_EQ(gun->view()->parent(), world.layers[8].get());
}

TEST(PieceSlots, APartKeepsItsSideOfTheBaseInTheLayerEveryFrame) {
    for (bool front : {true, false}) {
        SCOPED_TRACE(front ? "in front" : "behind");
        FightWorld world;
        auto base = Thing::create<TestPiece>("base");
        auto part = Thing::create<TestPiece>("part");
        base->mount(part, 0, 10, 0, front);
        auto& layer = *world.layers[5];
        // A higher child index is drawn later and so lies in front. The indices are looked up anew
        // at each call, since the swap below changes them.
        auto inFront = [&] {
            return layer.getChildIndex(*part->view()) > layer.getChildIndex(*base->view());
        };
        EXPECT_EQ(inFront(), front);
        layer.swapChildren(*part->view(), *base->view());
        // Makes sure the swap really upset the order; without it the check after the tick could
        // pass with nothing put right.
        EXPECT_NE(inFront(), front);
        world.tick();
        EXPECT_EQ(inFront(), front) << "put back at the base's next update";
        EXPECT_TRUE(world.log.warnings().empty());
    }
}

TEST(PieceSlots, AFailedLayerLookUpIsWrittenAndTriedAgain) {
    FightWorld world;
    auto base = Thing::create<TestPiece>("base");
    auto part = Thing::create<TestPiece>("part");
    base->mount(part, 0, 10);
    // While both pictures are in their layer these three updates write nothing, so both warnings
    // counted below come from the two updates after the removal.
    world.tickFor(3);
    // Outside its layer the base's picture has no index there, so the slot cannot place the part
    // beside it.
    base->view()->removeFromParent();
    world.tickFor(2);
    const auto warnings = world.log.warnings();
    ASSERT_EQ(warnings.size(), 2u) << "once per update";
    // rfind from position 0 is a test for a prefix: the line must begin with the constant and a
    // space.
    EXPECT_EQ(warnings[0].rfind(std::string(PieceSlot::GROUP_WARNING) + " ", 0), 0u) << warnings[0];
    EXPECT_GT(warnings[0].size(), std::string(PieceSlot::GROUP_WARNING).size() + 1)
        << "with the error's text";
    world.fileView(*base);
    world.tick();
    EXPECT_EQ(world.log.warnings().size(), 2u) << "back in its layer, the look-up works again";
}

TEST(PieceSlots, WhatASlotHoldsAndWhatAnEmptyOneDoes) {
    FightWorld world;
    auto base = Thing::create<TestPiece>("base");
    // Every call on an empty slot has to be harmless, because slots outlive their parts and still
    // get these calls.
    auto empty = std::make_shared<PieceSlot>(*base);
    EXPECT_FALSE(empty->hasPiece());
    EXPECT_FALSE(empty->hit(1));
    empty->dieAttachedPiece(true);
    empty->destroy();
    empty->updateGroup();
    struct Row {
        const char* what;
        double life;
        bool killed;
        bool held;
    };
    // The limit lies below 0, not at it: a part at exactly 0 is still held, since it dies only in
    // its own update. A killed part is let go whatever its life.
    for (const auto& row : std::vector<Row>{{"alive", 1, false, true},
                                            {"at exactly 0, not yet dead", 0, false, true},
                                            {"below 0", -0.5, false, false},
                                            {"killed", 1, true, false}}) {
        SCOPED_TRACE(row.what);
        auto part = Thing::create<TestPiece>("part");
        auto slot = std::make_shared<PieceSlot>(*base);
        slot->attachPiece(part);
        part->setLife(row.life);
        if (row.killed) part->kill();
        EXPECT_EQ(slot->hasPiece(), row.held);
    }
    auto part = Thing::create<TestPiece>("part");
    part->setLifePoints(3);
    auto slot = std::make_shared<PieceSlot>(*base);
    slot->attachPiece(part);
    EXPECT_FALSE(slot->hit(1)) << "forwarded";
    // The part survives with 3 - 1 = 2, so hit returns false just as it does for an empty slot.
    // The lost point is what proves the hit was passed on.
    EXPECT_EQ(part->life(), 2);
}

TEST(PieceDeath, AnAssemblyDiesOutermostFirstEachPayingItsOwnPoints) {
    for (bool reward : {true, false}) {
        SCOPED_TRACE(reward ? "with reward" : "without");
        Journal journal;  // outlives the world, whose end removes the pieces
        FightWorld world;
        auto base = Thing::create<TestPiece>("base", 100);
        auto left = Thing::create<TestPiece>("left", 20);
        auto right = Thing::create<TestPiece>("right", 20);
        auto gun = Thing::create<TestPiece>("gun", 0);
        base->mount(left, -10, 0);
        base->mount(right, 10, 0);
        left->mount(gun, 0, 10);
        for (auto& [p, name] : std::vector<std::pair<std::shared_ptr<TestPiece>, std::string>>{
                 {base, "base"}, {left, "left"}, {right, "right"}, {gun, "gun"}})
            journal.watch(*p, name);
        // Each piece ends the parts in its slots, in the order they were mounted, before itself.
        // The gun therefore goes before the left arm that carries it, and the base comes last.
        base->die(reward);
        if (reward) {
            // The gun sends its score signal although it is worth 0, and yet no entry appears for
            // it in world.scores. No removals are listed because those wait for the next tick.
            EXPECT_EQ(journal.lines,
                      (std::vector<std::string>{"gun scores", "gun dead", "left scores", "left dead",
                                                "right scores", "right dead", "base scores", "base dead"}));
            ASSERT_EQ(world.scores.size(), 3u) << "the gun has no points";
            EXPECT_EQ(std::get<0>(world.scores[0]), 20);
            EXPECT_EQ(std::get<0>(world.scores[1]), 20);
            EXPECT_EQ(std::get<0>(world.scores[2]), 100);
        } else {
            EXPECT_EQ(journal.lines,
                      (std::vector<std::string>{"gun dead", "left dead", "right dead", "base dead"}));
            EXPECT_TRUE(world.scores.empty());
        }
        EXPECT_EQ(explosions(), 4u) << "every part shows its explosion";
        // Dying only marks the pieces; this tick takes them out and sends the removal signals.
        world.tick();
        EXPECT_EQ(journal.count("gun removed") + journal.count("base removed"), 2);
    }
}

TEST(PieceDeath, EachPieceExplodesOneRenderGroupAboveItself) {
    game::PoolVFX::registerPooledClasses();
    FightWorld world;
    for (int group : {5, 11}) {
        auto piece = Thing::create<TestPiece>("piece");
        piece->setGroup(group);
        piece->die(false);
        const auto blasts = world.state.all<game::VFXMediumExplosion>();
        ASSERT_FALSE(blasts.empty());
        // The last blast in the list is the newest one. In the second round the blast of the first
        // may still be running, so the front of the list would not do.
        EXPECT_EQ(blasts.back()->group(), group + 1);
        world.tick();
    }
}

TEST(PieceDeath, APartShotInTheFrameItsBaseDiesIsPaidOnce) {
    Journal journal;  // outlives the world, whose end removes the pieces
    FightWorld world;
    // The order of creation matters: the part has to die in its own update first, so that the
    // base's cascade then meets a part already dead.
    auto part = Thing::create<TestPiece>("part", 20);  // updated before its base
    auto base = Thing::create<TestPiece>("base", 100);
    base->mount(part, 0, 10);
    journal.watch(*part, "part");
    // One hit takes the single life point each piece starts with, leaving it at 0, and the death
    // follows in its update.
    part->hit(1);
    base->hit(1);
    world.tick();
    ASSERT_EQ(world.scores.size(), 2u);
    EXPECT_EQ(std::get<0>(world.scores[0]), 20);
    EXPECT_EQ(std::get<0>(world.scores[1]), 100);
    EXPECT_EQ(journal.count("part scores"), 1);
    // The part's own update gives the first death and the base's cascade the second. The points
    // alone are guarded against being given twice.
    EXPECT_EQ(journal.count("part dead"), 2) << "the second death keeps its signal";
    // Two from the part and one from the base.
    EXPECT_EQ(explosions(), 3u) << "and its explosion";
}

TEST(PieceDeath, ARemovedBaseTakesItsPartsSilently) {
    Journal journal;  // outlives the world, whose end removes the pieces
    FightWorld world;
    auto base = Thing::create<TestPiece>("base", 100);
    auto part = Thing::create<TestPiece>("part", 20);
    base->mount(part, 0, 10);
    journal.watch(*part, "part");
    // A kill skips dying altogether: no points, no death signal and no explosion, for the base or
    // for the part that follows it.
    base->kill();
    world.tick();
    EXPECT_TRUE(part->killed());
    EXPECT_EQ(journal.lines, std::vector<std::string>{"part removed"});
    EXPECT_EQ(explosions(), 0u);
    EXPECT_TRUE(world.scores.empty());
}

TEST(PieceDeath, AnEmptiedSlotTakesANewPartAndKeepsOneMountedInTheFrameTheOldDied) {
    FightWorld world;
    auto base = Thing::create<TestPiece>("base");
    auto first = Thing::create<TestPiece>("first");
    // The slot is kept so that the same one can be filled again after its part has gone.
    auto slot = base->mount(first, 0, 10);
    first->die(true);
    world.tick();
    EXPECT_EQ(slot->attachedPiece(), nullptr) << "the removal let go of it";
    auto second = Thing::create<TestPiece>("second");
    slot->attachPiece(second);
    second->die(true);
    auto third = Thing::create<TestPiece>("third");
    // The second part is dead but not yet removed here. Its removal in the coming tick must check
    // whom the slot holds now, or it would throw out the third.
    slot->attachPiece(third);  // in the frame its predecessor died
    world.tick();
    EXPECT_EQ(slot->attachedPiece(), third.get());
    base->setPosition(10, 10);
    // The third part really is mounted and not merely remembered: it stands at the base's 10 plus
    // the offset of 10.
    EXPECT_EQ(third->y(), 20);

    // Let go and taken again, or held twice: its removal still empties the slot.
    slot->attachPiece(nullptr);
    slot->attachPiece(third);
    slot->attachPiece(third);
    // However often the part was attached, its one removal has to leave the slot empty.
    third->die(true);
    world.tick();
    EXPECT_EQ(slot->attachedPiece(), nullptr);
}

TEST(PieceDeath, EveryoneShouldDieEndsEveryPieceWithoutPoints) {
    Journal journal;  // outlives the world, whose end removes the pieces
    FightWorld world;
    auto base = Thing::create<TestPiece>("base", 100);
    auto part = Thing::create<TestPiece>("part", 20);
    auto loner = Thing::create<TestPiece>("loner", 50);
    base->mount(part, 0, 10);
    journal.watch(*part, "part");
    journal.watch(*loner, "loner");
    // Each piece listens for this signal itself, so a mounted part hears it as well as being ended
    // by its base.
    world.signals.everyoneShouldDieSignal.dispatch();
    EXPECT_TRUE(base->killed());
    EXPECT_TRUE(loner->killed());
    EXPECT_TRUE(world.scores.empty());
    EXPECT_EQ(journal.count("part dead"), 2) << "its own listener and its base's cascade";
    // One each for the base and the loner, and two for the part, which dies twice.
    EXPECT_EQ(explosions(), 4u);
    world.tick();
    // Made after the first signal was sent, so it can have been ended only by listening to the
    // second.
    auto late = Thing::create<TestPiece>("late");
    world.signals.everyoneShouldDieSignal.dispatch();
    EXPECT_TRUE(late->killed()) << "a piece made after one death listens for the next";
}

/// An effect whose world effect records what is done to it.
class MarkedEffect final : public game::IEffect {
  public:
    // Each override just counts and does not call the base class, so the mark stays readable after
    // its die and a repeated call shows as a higher number.
    class Mark final : public game::VFX {
      public:
        explicit Mark(Key key) : VFX(key) {}
        int plays = 0, stops = 0, deaths = 0;
        void play() override { ++plays; }
        void stop() override { ++stops; }
        void die() override { ++deaths; }
    };
    std::shared_ptr<Mark> mark;
    std::shared_ptr<game::VFX> vfx(double x, double y) override {
        // The effect keeps a pointer to the mark it hands out, so the test can still read the
        // counts when the piece itself is gone.
        mark = game::VFX::make<Mark>();
        mark->setPosition(x, y);
        return mark;
    }
    std::uint32_t flashColor() const override { return 0x1234FF; }
    void onDieEffect() override {}
};

TEST(PieceEffects, AnEffectFlashesHalfASecondEverySevenTenths) {
    FightWorld world;
    auto piece = Thing::create<TestPiece>("piece");
    piece->addEffect(std::make_shared<game::VulnerableEffect>());
    std::vector<int> flashStarts;
    int ownColour = 0;
    // The colour before any tick, which lets the loop catch a flash that starts in the very first
    // one.
    std::uint32_t before = piece->colorNow();
    for (int i = 1; i <= 150; ++i) {
        world.tick();
        const auto now = piece->colorNow();
        // A flash starts green and fades back from the same update on.
        if (before == 0xFFFFFF && now != before && (now & 0x00FF00) == 0x00FF00 && (now >> 16) < 0x40)
            flashStarts.push_back(i);
        // Frames before the first flash are left out, so this measures just the gaps between
        // flashes.
        if (now == 0xFFFFFF && !flashStarts.empty()) ++ownColour;
        before = now;
    }
    ASSERT_GE(flashStarts.size(), 3u);
    // The loop counts from 1, so a 1 here means the first tick after the effect was added.
    EXPECT_EQ(flashStarts[0], 1) << "the first at the next update";
    for (std::size_t k = 1; k < flashStarts.size(); ++k)
        EXPECT_NEAR((flashStarts[k] - flashStarts[k - 1]) * FightWorld::DT, 0.7, FightWorld::DT);
    // Own colour for about 0.2 s between flashes (three gaps in 150 frames; a flash snaps back a little
    // early).
    EXPECT_GT(ownColour * FightWorld::DT / 3, 0.15);
    EXPECT_LT(ownColour * FightWorld::DT / 3, 0.3);
}

TEST(PieceEffects, OneEffectAtATimeItsWorldEffectOnThePieceUntilItGoes) {
    FightWorld world;
    auto piece = Thing::create<TestPiece>("piece");
    auto marked = std::make_shared<MarkedEffect>();
    piece->addEffect(marked);
    // The place is taken, so this call has to leave the first effect and its mark untouched.
    piece->addEffect(std::make_shared<game::VulnerableEffect>());
    EXPECT_EQ(piece->getEffect(), marked) << "the first one stays";
    ASSERT_TRUE(marked->mark);
    EXPECT_EQ(marked->mark->plays, 1);
    piece->setPosition(30, 40);
    // The mark is moved in the piece's update and not by setPosition, so a tick is needed before
    // its place is read.
    world.tick();
    EXPECT_EQ(marked->mark->x(), 30) << "kept on the piece";
    piece->kill();
    // The mark is stopped and ended with the piece's removal, once each.
    world.tick();
    EXPECT_EQ(marked->mark->stops, 1);
    EXPECT_EQ(marked->mark->deaths, 1);

    auto other = Thing::create<TestPiece>("other");
    auto removed = std::make_shared<MarkedEffect>();
    other->addEffect(removed);
    // The effect goes while its piece lives on, and its mark has to end there and then, with no
    // tick in between.
    other->removeEffect();
    EXPECT_EQ(removed->mark->deaths, 1);
    // With the first effect gone the place is free, so this one is taken, unlike the second effect
    // above.
    other->addEffect(std::make_shared<game::VulnerableEffect>());
    world.tick();
    EXPECT_EQ(other->colorNow(), game::VulnerableEffect::FLASH_COLOR)
        << "a new one flashes at the next update";
    other->kill();
    // The piece's removal would end the mark a second time if the removed effect were still tied
    // to it.
    world.tick();
    EXPECT_EQ(removed->mark->deaths, 1) << "its tie to the removal was dropped";
}

TEST(CollisionBoxes, ABoxsHitsAndTouchesAreItsBases) {
    FightWorld world;
    auto base = Thing::create<TestPiece>("base", 0, 80, 120);
    base->setLifePoints(5);
    // With the base's own body out of play, the hurt at the end can have come only through the
    // box.
    base->disableCollisions();  // only the box's body is live
    auto box = Thing::create<game::CollisionBox>(base, "pe_roboto_pizza");
    base->addSlot(std::make_shared<PieceSlot>(*base)->attachPiece(box));
    // The hit of 2 goes to the base, 5 - 2 = 3, and false comes back because the base is still
    // alive.
    EXPECT_FALSE(box->hit(2));
    EXPECT_EQ(base->life(), 3);
    EXPECT_EQ(box->life(), 1) << "the box loses nothing";
    base->setPosition(20, 200);
    // The finger is placed where the box now is, after the base has moved, so the contact also
    // shows that the box went along.
    auto& finger = world.fingerAt(box->x(), box->y());
    world.tickFor(2);
    EXPECT_EQ(finger.life(), 2) << "the avatar touching the box is hurt by the base";
}

/// The real gameplay state pays the assembly's points with the combo reached.
class AssemblyScore : public statetest::StateFixture {};

TEST_F(AssemblyScore, ABaseOfAHundredWithTwoPartsOfTwentyPays168) {
    start();
    run(1);
    auto base = Thing::create<TestPiece>("base", 100);
    base->mount(Thing::create<TestPiece>("left", 20), -10, 0);
    base->mount(Thing::create<TestPiece>("right", 20), 10, 0);
    base->die(true);
    runFor(1.5);
    // Without a combo the points come to 20 + 20 + 100 = 140; the other 28 are what the combo
    // adds.
    EXPECT_EQ(state->scoreLevel(), 168);
}

}  // namespace
