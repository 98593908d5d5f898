// The fight in the headless runner: spawned pieces, shots and blasts against a held touch, read back from the
// dumps and the screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/display/Bitmap.hpp"
#include "tests/game/fight/FightRun.hpp"

namespace {

using fighttest::FightRun;

TEST_F(FightRun, APieceUnderAHeldTouchHurtsOnceThenTheAvatarIsOut) {
    // The piece is there 0.2 s before the finger comes down on its very centre, and no line lifts
    // the finger, so the contact lasts until the run ends.
    const auto end = play("0.1 spawn Piece 80 120\n0.3 down 80 120\n", 120);
    EXPECT_TRUE(has(end, R"("finger":{"active":false,"x":80,"y":120,"life":2,"invincible":)")) << end;
    EXPECT_TRUE(has(end, R"("Piece":1)")) << end;
    EXPECT_TRUE(has(end, R"(,"sfx_hit_finger",)")) << "one hurt" << end;
    // The piece still lies under the finger at the end, so a second hurt from the same contact
    // would raise this count to 2.
    EXPECT_EQ(count(end, R"("sfx_hit_finger")"), 1) << end;
}

TEST_F(FightRun, ASmallPlasmaShotFromItsPoolDiesInTheHitItCauses) {
    const auto end = play("0.1 spawn ProjectileSmallPlasmaShot 80 60\n0.2 down 80 100\n", 120,
                          {"--dump", "20:" + path("flying.json")});
    // The run itself writes this file, so it can be read only after play has returned.
    const auto flying = read(path("flying.json"));
    // One object drawn and none free means the shot is out of its pool; at the end draws is still
    // 1 and free is 1, so that same object went back.
    EXPECT_TRUE(has(flying, R"("smallPlasmaShotFactory":{"draws":1,"free":0})")) << flying;
    EXPECT_TRUE(has(flying, R"("ProjectileSmallPlasmaShot":1)")) << flying;
    EXPECT_TRUE(has(end, R"("life":2,)")) << end;
    EXPECT_TRUE(has(end, R"("smallPlasmaShotFactory":{"draws":1,"free":1})")) << "back in its pool: " << end;
}

TEST_F(FightRun, ANineSquareBlastAtTheFingerHurtsAndTheBlinkSweepsTheRestOfIt) {
    const auto end = play("0.2 down 80 120\n0.5 spawn Power9SquareExplosion 80 120\n", 150);
    // The second blast hurts; the lids shut 0.42 s later, through the hit freeze, and every power goes.
    EXPECT_EQ(count(end, R"("sfx_power_damaging_explosion")"), 2) << end;
    // Sound and square counts have to agree: two squares went off, one sound each, and the rest of
    // the nine never came.
    EXPECT_TRUE(has(end, R"("Power1SquareExplosion":2)")) << end;
    EXPECT_TRUE(has(end, R"("life":2,)")) << end;
}

TEST_F(FightRun, AGrenadeLandsAfterTwoSecondsAndBursts) {
    // Spawned at 0.1 s, the grenade lands at about 2.1 s. The dump at 130 has to fall before that
    // and the end at 160 after it, so a change of flight time moves both.
    const auto end =
        play("0.1 spawn ProjectileGrenade 80 40\n", 160, {"--dump", "130:" + path("before.json")});
    const auto before = read(path("before.json"));
    // The name is matched without a count, so a single blast, however many follow, fails this.
    EXPECT_FALSE(has(before, R"("Power1SquareExplosion")")) << before;
    EXPECT_TRUE(has(before, R"("ProjectileGrenade":1)")) << before;
    EXPECT_TRUE(has(end, R"("Power1SquareExplosion":1)")) << end;
    EXPECT_EQ(count(end, R"("sfx_power_damaging_explosion")"), 1) << end;
}

TEST_F(FightRun, TheThunderRatHurtsAtTheAvatarsNextUpdate) {
    const auto end = play("0.05 down 80 100\n0.1 spawn PowerThunderRat 80 60\n", 60);
    EXPECT_TRUE(has(end, R"("sfx_daddy_flying_saucer_shot")")) << end;
    EXPECT_TRUE(has(end, R"("life":2,)")) << end;
}

TEST_F(FightRun, EveryShotAndBlastShowsWhereItIsMade) {
    struct Spot {
        const char* cls;
        int x, y;
    };
    // The places lie far enough apart that the 7 by 7 windows compared below do not overlap, and
    // one blast's pixels cannot pass for another's.
    const std::vector<Spot> spots = {
        {"ProjectileSmallPlasmaShot", 20, 40}, {"ProjectileMediumPlasmaShot", 50, 40},
        {"ProjectileGrenade", 80, 40},         {"PowerThunderRat", 130, 40},
        {"ProjectileCircularParty", 30, 120},  {"Power1SquareExplosion", 40, 200},
        {"Power9SquareExplosion", 115, 180}};
    std::string lines;
    for (const auto& s : spots)
        lines +=
            "1.2 spawn " + std::string(s.cls) + " " + std::to_string(s.x) + " " + std::to_string(s.y) + "\n";
    // The level fades in from black for a second: the pictures come after it.
    const auto end =
        play(lines, 90, {"--shot", "76:" + path("empty.png"), "--shot", "80:" + path("fight.png")});
    if (has(end, "could not find textures:  img_projectile_small_plasma_shot"))
        GTEST_SKIP() << "the run's start-up does not load the asset folder";
    for (const auto& s : spots) EXPECT_TRUE(has(end, "\"" + std::string(s.cls) + "\":")) << s.cls << end;
    const auto empty = eng::Bitmap::loadPng(path("empty.png"));
    const auto shot = eng::Bitmap::loadPng(path("fight.png"));
    for (const auto& s : spots) {
        // Both pictures show the same scene just before and just after the spawns, so the
        // background cancels out. For the shot at (20, 40) the window is x 17 to 23 and y 37 to
        // 43, and one differing pixel of the 49 is enough.
        int changed = 0;
        for (int y = s.y - 3; y <= s.y + 3; ++y)
            for (int x = s.x - 3; x <= s.x + 3; ++x) changed += empty.pixel(x, y) != shot.pixel(x, y) ? 1 : 0;
        EXPECT_GT(changed, 0) << s.cls << " at " << s.x << ", " << s.y;
    }
}

}  // namespace
