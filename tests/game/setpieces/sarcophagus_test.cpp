// The sarcophagus: its button's charge and hint, its walls' nine hits each, its opening, and that neither it
// nor its walls are hurt or hurt.
#include "game/enemies/intro/Sarcophagus.hpp"

#include <gtest/gtest.h>

#include "game/enemies/intro/SarcophagusWall.hpp"
#include "game/items/AltarButton.hpp"
#include "game/weapons/HoldBlue.hpp"
#include "tests/game/setpieces/SetPieceWorld.hpp"

namespace {

using game::Sarcophagus;
using game::SarcophagusWall;
using game::Thing;
using setpiecetest::SetPieceWorld;
// Seconds per tick, for turning a count of ticks into the time the button was held.
constexpr double DT = fighttest::FightWorld::DT;

std::shared_ptr<Sarcophagus> sarcophagusAt(SetPieceWorld& world) {
    // The wall's clip: its frames are the damage it shows.
    for (int i = 0; i < 18; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "img_sarcophagus_wall%04d", i);
        SetPieceWorld::texture(name, 29, 22);
    }
    auto s = Thing::create<Sarcophagus>();
    s->setPosition(80, 300);
    // The tick comes after the move, so callers read the parts of a sarcophagus already placed at
    // (80, 300): its walls at y 298 and its button 240 px below it, at 540.
    world.tick();
    return s;
}

TEST(Sarcophagus, HoldingItsButton2point5SecondsGivesTheBlueHoldWeapon) {
    SetPieceWorld world;
    world.camera = {0, 400};
    auto s = sarcophagusAt(world);
    ASSERT_NE(s->button(), nullptr);
    const auto button = s->button()->ref();  // the sweep frees it once it is gone
    EXPECT_DOUBLE_EQ(button->x(), 80);
    EXPECT_DOUBLE_EQ(button->y(), 540);
    world.fingerAt(80, 540);
    // Holding for 2.5 s takes about 160 ticks, and the limit of 400 only ends the wait if the
    // weapon never comes.
    const int ticks = world.tickUntil([&] { return world.avatar->holdWeapon() != nullptr; }, 400);
    EXPECT_NEAR(ticks * DT, 2.5, 0.05);
    EXPECT_NE(dynamic_cast<game::HoldBlue*>(world.avatar->holdWeapon().get()), nullptr);
    EXPECT_TRUE(!button.alive() || button->killed());
}

TEST(Sarcophagus, EachWallBreaksOnItsNinthHitAndAfterAll27ItOpensWithAFlashAndAShake) {
    SetPieceWorld world;
    auto s = sarcophagusAt(world);
    int deaths = 0;
    s->signalDead().add([&] { ++deaths; });
    // The walls stand 30 px apart, the middle one on the sarcophagus's own x.
    const double wallX[] = {50, 80, 110};
    for (std::size_t w = 0; w < 3; ++w) {
        const auto& wall = s->walls()[w];
        EXPECT_DOUBLE_EQ(wall->x(), wallX[w]);
        EXPECT_DOUBLE_EQ(wall->y(), 298);
        int lastFrame = wall->frameShown();
        EXPECT_EQ(lastFrame, 0);
        for (int hit = 1; hit <= 9; ++hit) {
            // Whatever the damage, a hit counts once.
            EXPECT_FALSE(wall->hit(hit % 2 ? 0.1 : 50));
            EXPECT_EQ(wall->destroyCount, 9 - hit);
            // Eighteen frames are spread over nine hits, so the picture moves on by almost two
            // frames a hit, from 0 to 17, and the ninth hit must reach the last one.
            EXPECT_GT(wall->frameShown(), lastFrame) << "every hit changes the picture";
            lastFrame = wall->frameShown();
            EXPECT_EQ(wall->isDestroyed(), hit == 9);
            world.tick();
        }
        EXPECT_EQ(lastFrame, 17);
        wall->hit(1);
        EXPECT_EQ(wall->destroyCount, 0) << "further hits do nothing";
        // Life plays no part in breaking a wall: it is still 1 after ten hits, and destroyCount
        // alone decides.
        EXPECT_DOUBLE_EQ(wall->life(), 1);
        // The third wall is left out because its ninth hit was already followed by a tick, in
        // which the sarcophagus may have opened.
        if (w < 2) {
            EXPECT_FALSE(s->killed());
        }
    }
    // Each wall took ten hits but sounded for nine, 3 x 9 = 27, so a hit on a broken wall is
    // silent.
    EXPECT_EQ(world.volumesOf(SarcophagusWall::HIT_SOUND).size(), 27u);
    world.tick();
    EXPECT_TRUE(s->killed());
    ASSERT_EQ(world.flashes.size(), 1u);
    EXPECT_EQ(world.flashes[0], std::make_tuple(0xFFFFFFu, 3.0));
    ASSERT_EQ(world.shakes.size(), 1u);
    EXPECT_EQ(world.shakes[0], std::make_tuple(5.0, 2.0));
    EXPECT_TRUE(world.scores.empty());
    EXPECT_EQ(deaths, 0) << "no signalDead";
    // The walls are looked at one tick later than the sarcophagus, which gives its removal time to
    // reach them.
    world.tick();
    for (const auto& wall : s->walls()) EXPECT_TRUE(wall->killed()) << "the walls go with it";
}

TEST(Sarcophagus, ShotsOnItOnlyChargeTheTapWeaponAndTouchingItNeverCostsALife) {
    SetPieceWorld world;
    world.camera = {0, 200};
    auto s = sarcophagusAt(world);
    EXPECT_FALSE(s->hit(0));
    EXPECT_FALSE(s->hit(100));
    // The tick lets a death caused by the two hits show before the life is read.
    world.tick();
    EXPECT_FALSE(s->killed());
    EXPECT_DOUBLE_EQ(s->life(), 1);

    world.fingerAt(80, 300);
    world.tickFor(2);
    EXPECT_FALSE(world.avatar->holdEnabled()) << "touching it stops the hold weapon";
    // Three more seconds of contact give a delayed hurt time to appear, and the finger must still
    // have all 3 lives.
    world.tickFor(64 * 3);
    EXPECT_DOUBLE_EQ(world.avatar->life(), 3);
    // Taking the finger away has to undo the block, or the hold weapon would stay off after a
    // single touch.
    world.avatar->leaveScreen();
    world.tickFor(2);
    EXPECT_TRUE(world.avatar->holdEnabled());
}

}  // namespace
