// Hideouts: who a hole takes and when, what an occupied hole does to the avatar, its grenades' timing and
// aim, the signal that blows up every guest, flooding, and the ways a hole ends with its guest.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/enemies/minions/RobotoPizza.hpp"
#include "game/enemies/minions/RobotoPizzaStopped.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "game/enemies/pieces/hideouts/HideoutHole.hpp"
#include "game/factories/Factories.hpp"
#include "game/powers/Power.hpp"
#include "game/powers/projectiles/ProjectileGrenade.hpp"
#include "tests/game/minions/MinionWorld.hpp"

namespace {

using fighttest::at;
using game::HideoutHole;
using game::Thing;
using miniontest::MinionWorld;

// Frames in a second. A frame of 1/64 s is exact in binary, so sums of frames carry no rounding
// and the timers below can be compared with whole numbers.
constexpr int SECOND = 64;
/// Frames until a count of 2.5 s is passed: 160 frames are exactly 2.5 s, which is not yet over it.
constexpr int GRENADE_FRAME = 161;

// A running total, so a test keeps an earlier reading and looks at the difference.
std::size_t explosions() {
    return game::Factories::vfxExplosionFactory->objectPool()->numDraws();
}

/// A hole at (x, y) that counts its hidings.
struct CountedHole {
    std::shared_ptr<HideoutHole> hole;
    int hidings = 0;
    CountedHole(double x, double y) : hole(Thing::create<HideoutHole>(x, y)) {
        // The handler keeps the address of this struct. A copy or a move would leave it counting
        // into the old one, so it is used only as a local that stays in place.
        hole->signalOnHide().add([this] { ++hidings; });
    }
};

// The robot is moved before any tick, so its first update already finds it at (x, y).
std::shared_ptr<game::RobotoPizzaStopped> standingPizza(double x, double y) {
    auto pizza = Thing::create<game::RobotoPizzaStopped>();
    pizza->setPosition(x, y);
    return pizza;
}

TEST(Hiding, AWalkingRobotVanishesIntoAnOpenHoleWithoutItsGun) {
    MinionWorld world;
    CountedHole counted(80, 100);
    auto pizza = Thing::create<game::RobotoPizza>();
    pizza->setPosition(80, 40);
    // A handle that doesn't keep the gun alive, since the gun may be gone altogether by the time
    // it is checked.
    const auto gun = pizza->noseHole().attachedPiece()->ref();  // swept once removed
    const auto blasts = explosions();
    // Waits for contact instead of a fixed frame, so the walking speed may change. A result of 0
    // or less would mean that 200 frames passed without a hiding.
    ASSERT_GT(world.tickUntil([&] { return counted.hole->hidingGuy() != nullptr; }, 200), 0);
    EXPECT_EQ(counted.hole->hidingGuy(), pizza.get());
    EXPECT_FALSE(counted.hole->isOpen());
    EXPECT_EQ(counted.hidings, 1);
    EXPECT_FALSE(pizza->visible());
    EXPECT_FALSE(pizza->isActive());
    EXPECT_FALSE(pizza->armed());
    // alive() must be asked first, because killed() can only be read while the gun still exists.
    EXPECT_TRUE(!gun.alive() || gun->killed()) << "the gun is removed";
    EXPECT_EQ(explosions(), blasts) << "silently";
    EXPECT_DOUBLE_EQ(pizza->x(), 80);
    // Contact begins before the robot reaches the middle, so an exact 100 shows that hiding moves
    // it onto the hole's centre.
    EXPECT_DOUBLE_EQ(pizza->y(), 100);
    const double y = pizza->y();
    world.tickFor(SECOND);
    EXPECT_DOUBLE_EQ(pizza->y(), y) << "a hidden robot is not updated";
    EXPECT_EQ(counted.hidings, 1);
    EXPECT_TRUE(world.scores.empty());
}

// The unarmed robot notices between 51 frames (0.797 s) and 52 (0.8125 s) after it comes out. The
// two seconds inside are more than twice that, so if they counted it would already be unhappy when
// released.
TEST(Hiding, TheRobotComesOutUnarmedAndNoticesOnlyOnceItIsOut) {
    MinionWorld world;
    auto hole = Thing::create<HideoutHole>(80, 100);
    auto pizza = standingPizza(80, 100);
    world.tickFor(2);
    ASSERT_EQ(hole->hidingGuy(), pizza.get());
    world.tickFor(2 * SECOND);
    hole->releaseHidingGuy();
    // Clear of the hole, which is open again and would take it back.
    pizza->setPosition(20, 200);
    world.tickFor(51);
    EXPECT_TRUE(pizza->happy()) << "no time passed for it while hidden";
    world.tick();
    EXPECT_FALSE(pizza->happy());
}

// Both robots touch the hole in the same frames, and the first one taken closes it for the other.
// The test accepts either as the guest and checks the one left outside.
TEST(Hiding, OneHoleTakesOneOfTwoRobotsAndAClosedHoleHarmsNoOne) {
    MinionWorld world;
    CountedHole counted(80, 100);
    auto first = standingPizza(80, 100);
    auto second = standingPizza(80, 100);
    world.tickFor(2);
    EXPECT_EQ(counted.hidings, 1);
    ASSERT_NE(counted.hole->hidingGuy(), nullptr);
    auto* left = counted.hole->hidingGuy() == first.get() ? second.get() : first.get();
    EXPECT_TRUE(left->visible());
    EXPECT_TRUE(left->isActive());
    EXPECT_TRUE(static_cast<game::RobotoPizzaStopped*>(left)->armed());

    auto third = standingPizza(80, 40);
    third->setY(100);
    // A full second on an occupied hole. Such a hole hurts the avatar, but here the robot must
    // keep its whole life.
    world.tickFor(SECOND);
    EXPECT_EQ(counted.hidings, 1) << "the closed hole takes no one";
    EXPECT_FALSE(third->killed());
    EXPECT_DOUBLE_EQ(third->life(), 1);
}

// Two seconds on an occupied hole cost one life of three, not one a frame. The 128 frames end
// before the first grenade at frame 161, so the loss can only come from the hole itself.
TEST(Hiding, OnlyAnOccupiedHoleHurtsTheAvatar) {
    for (bool occupied : {false, true}) {
        SCOPED_TRACE(occupied);
        MinionWorld world;
        auto hole = Thing::create<HideoutHole>(80, 120);
        // hideGuy puts the robot in directly, without contact, so it can be created far from both
        // the hole and the avatar.
        if (occupied) hole->hideGuy(*standingPizza(20, 20));
        world.fingerAt(80, 120);
        world.tickFor(2 * SECOND);
        EXPECT_EQ(world.avatar->life(), occupied ? 2 : 3);
    }
}

TEST(Hiding, ShotsPassOverHolesAndSeekersNeverChooseThem) {
    MinionWorld world;
    auto hole = Thing::create<HideoutHole>(80, 120);
    auto shot = Thing::create<game::Power>("ally", at(80, 120));
    shot->setAlly(true);
    world.tickFor(4);
    EXPECT_DOUBLE_EQ(hole->life(), 1);
    EXPECT_FALSE(hole->isInGame());
    // Asked at the hole's own centre, where it would be the nearest piece if holes were searched
    // at all.
    EXPECT_EQ(game::searchNearestPiece(world.state, 80, 120), nullptr);
}

// The target is the avatar's place plus a random offset, from -15 up to 15 across and from -20 up
// to 10 down, upper ends excluded. The range in y is not centred: it reaches further above the
// avatar than below.
TEST(Grenades, JustAfterTwoAndAHalfSecondsAtTheAvatarWithinTheSpread) {
    MinionWorld world;
    world.placeFinger(100, 200);
    auto hole = Thing::create<HideoutHole>(80, 60);
    hole->hideGuy(*standingPizza(20, 20));
    world.tickFor(GRENADE_FRAME - 1);
    EXPECT_TRUE(world.live<game::ProjectileGrenade>().empty());
    world.tick();
    auto grenades = world.live<game::ProjectileGrenade>();
    ASSERT_EQ(grenades.size(), 1u);
    // The timer goes back to zero and does not carry the 1/64 s it ran over, so each later throw
    // also takes 161 frames.
    EXPECT_DOUBLE_EQ(hole->granadeTimer(), 0);

    // The avatar is out of the world: its place is still known. Twenty throws stay inside the spread.
    std::vector<std::shared_ptr<game::ProjectileGrenade>> thrown{grenades[0]};
    for (int i = 1; i < 20; ++i) {
        world.tickFor(GRENADE_FRAME);
        auto now = world.live<game::ProjectileGrenade>();
        ASSERT_FALSE(now.empty());
        thrown.push_back(now.back());
    }
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& g : thrown) {
        // Subtracting the avatar's place (100, 200) leaves the bare offset of the throw.
        minX = std::min(minX, g->targetX() - 100);
        maxX = std::max(maxX, g->targetX() - 100);
        minY = std::min(minY, g->targetY() - 200);
        maxY = std::max(maxY, g->targetY() - 200);
    }
    EXPECT_GE(minX, -15);
    EXPECT_LT(maxX, 15);
    EXPECT_GE(minY, -20);
    EXPECT_LT(maxY, 10);
    // The range is 30 px wide. Twenty evenly spread draws would all fall within 15 px of each
    // other about twice in 100,000 runs, so chance hardly ever fails this.
    EXPECT_GT(maxX - minX, 15) << "spread over the range, not a fixed offset";
    EXPECT_GT(maxY - minY, 15);
}

// Releasing a guest pauses the count and does not clear it. One second with the first guest leaves
// 64 frames counted; 96 more with the next make 160, exactly 2.5 s and not yet over it, and one
// further frame throws.
TEST(Grenades, TheCountRunsOnlyWithAGuestAndGoesOnWithTheNextOne) {
    MinionWorld world;
    world.placeFinger(100, 200);
    auto hole = Thing::create<HideoutHole>(80, 60);
    world.tickFor(3 * SECOND);
    EXPECT_DOUBLE_EQ(hole->granadeTimer(), 0) << "empty, it does not count";
    auto first = standingPizza(20, 20);
    hole->hideGuy(*first);
    world.tickFor(SECOND);
    hole->releaseHidingGuy();
    // Out on the open hole it would hide again at once.
    first->setPosition(20, 200);
    world.tickFor(3 * SECOND);
    EXPECT_DOUBLE_EQ(hole->granadeTimer(), 1);
    hole->hideGuy(*standingPizza(20, 20));
    world.tickFor(GRENADE_FRAME - SECOND - 1);
    EXPECT_TRUE(world.live<game::ProjectileGrenade>().empty());
    world.tick();
    EXPECT_EQ(world.live<game::ProjectileGrenade>().size(), 1u);
}

// Three holes with guests, one empty and one whose guest has died inside all receive the same
// signal. Only the three living guests may cause an explosion.
TEST(ExplodeGuests, EveryGuestBlowsUpWithoutPointsAndTheHolesReopen) {
    MinionWorld world;
    world.placeFinger(100, 200);
    std::vector<std::shared_ptr<HideoutHole>> holes;
    std::vector<std::shared_ptr<game::RobotoPizzaStopped>> guests;
    for (int i = 0; i < 4; ++i) {
        holes.push_back(Thing::create<HideoutHole>(20 + 40 * i, 60));
        // The fourth hole stays empty, so the signal also reaches one with nothing to blow up.
        if (i == 3) continue;
        guests.push_back(standingPizza(20, 200));
        holes.back()->hideGuy(*guests.back());
    }
    // A fifth guest is removed while inside: the hole's reference to it reads as gone.
    auto fifth = Thing::create<HideoutHole>(80, 140);
    auto removed = standingPizza(20, 200);
    fifth->hideGuy(*removed);
    removed->kill();
    // Besides clearing away the removed guest, this second runs the grenade timers of the occupied
    // holes, which the end of the test relies on.
    world.tickFor(SECOND);
    EXPECT_EQ(fifth->hidingGuy(), nullptr);
    const auto blasts = explosions();
    // The handlers run inside dispatch(): everything up to the next tick is checked without a
    // frame passing.
    world.signals.allHideoutsShouldExplodeTheirGuestsSignal.dispatch();
    EXPECT_EQ(explosions() - blasts, 3u) << "none for the removed guest";
    for (const auto& g : guests) EXPECT_TRUE(g->killed());
    for (const auto& h : holes) {
        EXPECT_TRUE(h->isOpen());
        EXPECT_EQ(h->hidingGuy(), nullptr);
        EXPECT_FALSE(h->killed()) << "the holes stay";
    }
    EXPECT_TRUE(world.scores.empty());
    // The guest was created at (20, 200), so these are the coordinates of its hole and it blew up
    // there.
    EXPECT_DOUBLE_EQ(guests[0]->x(), 20);
    EXPECT_DOUBLE_EQ(guests[0]->y(), 60);

    world.tickFor(3 * SECOND);
    EXPECT_TRUE(world.live<game::ProjectileGrenade>().empty()) << "no guest, no grenade";
    auto newcomer = standingPizza(20, 200);
    holes[0]->hideGuy(*newcomer);
    // The hole had counted 1 s already.
    world.tickFor(GRENADE_FRAME - SECOND);
    EXPECT_EQ(world.live<game::ProjectileGrenade>().size(), 1u);
}

// The hole is flooded and dried by direct calls. While wet it stays open but ignores the robots
// lying on it, so being open is not enough for it to take a guest.
TEST(Flooding, TheGuestComesOutUnarmedAndTheHoleTakesNoContactUntilDry) {
    MinionWorld world;
    auto hole = Thing::create<HideoutHole>(80, 120);
    auto pizza = standingPizza(80, 120);
    world.tickFor(2);
    ASSERT_EQ(hole->hidingGuy(), pizza.get());
    hole->onWet();
    EXPECT_EQ(hole->hidingGuy(), nullptr);
    EXPECT_TRUE(hole->isOpen());
    EXPECT_TRUE(pizza->visible());
    EXPECT_TRUE(pizza->isActive());
    EXPECT_FALSE(pizza->armed());
    EXPECT_DOUBLE_EQ(pizza->x(), 80);
    EXPECT_DOUBLE_EQ(pizza->y(), 120);

    // The released robot still stands on the hole, so the avatar touches it there without either
    // having to move.
    world.fingerAt(80, 120);
    world.tickFor(SECOND);
    EXPECT_EQ(hole->hidingGuy(), nullptr) << "flooded, it takes no guest";
    EXPECT_TRUE(pizza->killed()) << "the unarmed robot dies at the avatar's touch";

    auto other = standingPizza(80, 120);
    world.tickFor(2);
    EXPECT_EQ(hole->hidingGuy(), nullptr);
    hole->onDry();
    // The robot has not moved since it was placed, so a contact that began while the hole was wet
    // still counts once it is dry.
    world.tickFor(2);
    EXPECT_EQ(hole->hidingGuy(), other.get()) << "dry, it takes what lies on it";
}

// A hidden robot is not updated and can't end by itself, so its hole has to take it along. Both
// ways are tried in worlds of their own: the signal acts at once, while leaving the view needs
// ticks.
TEST(HoleEnds, ABossDeathAndARemovalEndTheGuestWithoutPoints) {
    {
        MinionWorld world;
        auto hole = Thing::create<HideoutHole>(80, 120);
        auto guest = standingPizza(20, 20);
        hole->hideGuy(*guest);
        world.signals.everyoneShouldDieSignal.dispatch();
        EXPECT_TRUE(hole->killed());
        EXPECT_TRUE(guest->killed());
        EXPECT_TRUE(world.scores.empty());
    }
    {
        MinionWorld world;
        auto hole = Thing::create<HideoutHole>(80, 120);
        auto guest = standingPizza(20, 20);
        hole->hideGuy(*guest);
        // Lets the hole spend some frames in view first, so that the jump to 600 is a departure
        // from it.
        world.tickFor(3);
        hole->setY(600);
        world.tickFor(2);
        EXPECT_TRUE(hole->killed()) << "gone off the view";
        EXPECT_TRUE(guest->killed());
        EXPECT_TRUE(world.scores.empty());
    }
}

}  // namespace
