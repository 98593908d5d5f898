// The weapons: power and charge levels, the meter, the rate of fire, the charges of a tap weapon and what
// every colour fires.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/powers/PowerRedMissile.hpp"
#include "game/powers/PowerYellowTempest.hpp"
#include "game/powers/projectiles/ProjectileBlueLightBolt.hpp"
#include "game/powers/projectiles/ProjectileBlueLightWave.hpp"
#include "game/powers/projectiles/ProjectileRedFlame.hpp"
#include "game/weapons/HoldBlue.hpp"
#include "game/weapons/HoldGreen.hpp"
#include "game/weapons/HoldRed.hpp"
#include "game/weapons/HoldTapGreenAuxiliary.hpp"
#include "game/weapons/HoldYellow.hpp"
#include "game/weapons/TapBlue.hpp"
#include "game/weapons/TapGreen.hpp"
#include "game/weapons/TapRed.hpp"
#include "game/weapons/TapYellow.hpp"
#include "tests/game/fight/FightWorld.hpp"

namespace {

using fighttest::FightWorld;
using game::HoldWeapon;
using game::TapWeapon;

// The frame counts in the tables fit a step of 1/64 s: 80 updates make exactly 1.25 s, which is
// one blue charge length. With another step nearly every row would need new numbers.
constexpr double DT = FightWorld::DT;
using MakeHold = std::function<std::shared_ptr<HoldWeapon>()>;

template <typename T>
MakeHold maker() {
    // Makes a new weapon on each call, so no table row or try inherits charge, countdown or power
    // from the one before.
    return [] { return std::make_shared<T>(); };
}

/// A hold weapon at a power level: raised before its first hold, or raised and then held and released once.
std::shared_ptr<HoldWeapon> holdAt(const MakeHold& make, int power, bool released) {
    auto w = make();
    w->setWeaponLevel(power);
    // The two ways lead to different starts. A raised weapon that was never held reaches its top
    // charge level in its first update, while one that was held and released has to climb again
    // from level 1. Tests that only need a certain charge level pass false or skip this helper.
    if (released) {
        w->startHold();
        w->update(DT);
        w->stopHold();
    }
    return w;
}

TEST(HoldMeter, ChargeLevelsClimbWithFiringTimeUpToThePowerLevel) {
    struct Row {
        const char* weapon;
        MakeHold make;
        int power;
        bool released;  // false: the power level was carried over to a new weapon
        int frames;     // updates of the hold
        int level;
        double meter;
    };
    const auto blue = maker<game::HoldBlue>();
    const auto green = maker<game::HoldGreen>();
    const auto red = maker<game::HoldRed>();
    const auto yellow = maker<game::HoldYellow>();
    // The charge level goes up when the firing time passes a multiple of the weapon's length, not
    // when it reaches it. Blue at power 3: 80 updates are 1.25 s, still level 1 with a full meter;
    // 81 updates give level 2 and a meter of 0.015625 / 1.25 = 0.0125. Green's 1.6 s is 102.4
    // updates, so 102 is the last at level 1 and 205 the first past 3.2 s. At the level the power
    // allows there is nothing left to climb to, so the meter stays at 1.
    const std::vector<Row> table = {
        {"blue", blue, 1, true, 500, 1, 1},  // level 1 stays, full, however long
        {"blue", blue, 1, false, 1, 1, 1},
        {"blue", blue, 3, false, 1, 3, 1},  // the new weapon's count of 5 is past two lengths
        {"blue", blue, 2, false, 1, 2, 1},
        {"blue", blue, 3, true, 1, 1, 1 * DT / 1.25},
        {"blue", blue, 3, true, 80, 1, 1},  // 1.25 s reached, not passed
        {"blue", blue, 3, true, 81, 2, (81 * DT - 1.25) / 1.25},
        {"blue", blue, 3, true, 160, 2, 1},
        {"blue", blue, 3, true, 161, 3, 1},
        {"blue", blue, 2, true, 500, 2, 1},
        {"green", green, 3, true, 102, 1, 102 * DT / 1.6},
        {"green", green, 3, true, 103, 2, (103 * DT - 1.6) / 1.6},
        {"green", green, 3, true, 204, 2, (204 * DT - 1.6) / 1.6},
        {"green", green, 3, true, 205, 3, 1},
        {"red", red, 3, true, 128, 1, 1},
        {"red", red, 3, true, 129, 2, (129 * DT - 2) / 2},
        {"red", red, 3, true, 257, 3, 1},
        {"yellow", yellow, 3, true, 76, 1, 76 * DT / 1.2},
        {"yellow", yellow, 3, true, 77, 2, (77 * DT - 1.2) / 1.2},
        {"yellow", yellow, 3, true, 154, 3, 1},
    };
    // Declared before the weapons, so it is also destroyed after them: a weapon that is held fires
    // into this world's pools.
    FightWorld world;
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.weapon) + " power " + std::to_string(row.power) + " after " +
                     std::to_string(row.frames) +
                     (row.released ? " frames of a later hold" : " of the first"));
        auto w = holdAt(row.make, row.power, row.released);
        EXPECT_EQ(w->level(), 1) << "every hold starts at charge level 1";
        w->startHold();
        for (int i = 0; i < row.frames; ++i) w->update(DT);
        EXPECT_EQ(w->level(), row.level);
        // Compared with a tolerance because lengths such as 1.6 and 1.2 have no exact binary form.
        // The level itself is compared exactly.
        EXPECT_NEAR(w->meterValue(), row.meter, 1e-9);
    }
}

TEST(HoldMeter, PowerChangesTakeEffectAtTheNextStep) {
    FightWorld world;
    // Firing at the top, one power level lost: the next step sets the lower charge level, full.
    auto blue = holdAt(maker<game::HoldBlue>(), 3, false);
    blue->startHold();
    blue->update(DT);
    ASSERT_EQ(blue->level(), 3);
    // levelDown reports whether the power level changed. It leaves the charge level alone, which
    // the next update cuts down to the new power level.
    EXPECT_TRUE(blue->levelDown());
    EXPECT_EQ(blue->level(), 3) << "not before the next step";
    blue->update(DT);
    EXPECT_EQ(blue->level(), 2);
    // Level 2 is now the highest the power allows, so the meter shows full and not a part of the
    // way to level 3.
    EXPECT_DOUBLE_EQ(blue->meterValue(), 1);

    // Released at power level 1 (full), raised to 2: the next hold is at 2 in its first update.
    auto one = holdAt(maker<game::HoldBlue>(), 1, true);
    EXPECT_DOUBLE_EQ(one->meterValue(), 1);
    EXPECT_TRUE(one->levelUp());
    one->startHold();
    one->update(DT);
    EXPECT_EQ(one->level(), 2);

    // The limits.
    auto top = holdAt(maker<game::HoldRed>(), 3, false);
    // At either end of the range 1 to 3 the call returns false and changes nothing.
    EXPECT_FALSE(top->levelUp());
    EXPECT_EQ(top->weaponLevel(), 3);
    EXPECT_TRUE(top->isAtMaxLevel());
    auto bottom = holdAt(maker<game::HoldRed>(), 1, false);
    EXPECT_FALSE(bottom->levelDown());
    EXPECT_EQ(bottom->weaponLevel(), 1);

    // The yellow spread widens with the charge levels of a hold and is narrow again after a release.
    game::HoldYellow yellow;
    yellow.setWeaponLevel(3);
    yellow.startHold();
    yellow.update(DT);
    // The spread is 2 per charge level. The first hold of a weapon raised to 3 is at level 3 at
    // once, hence 6; the release brings back the 2 of level 1.
    EXPECT_EQ(yellow.xVariance, 6);
    yellow.stopHold();
    EXPECT_EQ(yellow.xVariance, 2);
    EXPECT_EQ(yellow.yVariance, 2);
    yellow.startHold();
    // 77 updates are 1.203 s, just past yellow's length of 1.2 s, so the hold has reached level 2
    // and a spread of 4.
    for (int i = 0; i < 77; ++i) yellow.update(DT);
    EXPECT_EQ(yellow.xVariance, 4);
}

TEST(HoldRate, AReleaseKeepsTheCountdownSoANewTouchNeverFiresFaster) {
    FightWorld world;
    // The pool's draw counter stands in for a shot counter. That works because blue at charge
    // level 1 draws one projectile per shot; at a higher level one shot would count as two or
    // three.
    auto& pool = *game::Factories::blueShotFactory->objectPool();
    game::HoldBlue w;
    auto shotsAfter = [&](int updates) {
        const auto before = pool.numDraws();
        for (int i = 0; i < updates; ++i) w.update(DT);
        return pool.numDraws() - before;
    };
    w.startHold();
    EXPECT_EQ(shotsAfter(1), 1u) << "a fresh weapon fires in its first update";
    // 12 updates are 0.1875 s, short of the 0.2 s interval; the 13th makes it 0.203 s and fires.
    EXPECT_EQ(shotsAfter(12), 0u) << "0.2 s between shots: the next one is 13 updates later";
    EXPECT_EQ(shotsAfter(1), 1u);
    // Released 6 updates (0.094 s) after a shot, touched again much later: 0.106 s were left.
    EXPECT_EQ(shotsAfter(6), 0u);
    w.stopHold();
    EXPECT_EQ(shotsAfter(100), 0u) << "nothing while released";
    // The countdown restarts at the full 0.2 s with each shot. The 0.003 s by which the last shot
    // was late are not carried over, or less than 0.2 - 6 * DT would be left here.
    EXPECT_DOUBLE_EQ(w.timeToNextGeneration(), 0.2 - 6 * DT) << "and the countdown stood still";
    w.startHold();
    // The 0.106 s left are 6.8 updates, so six pass without a shot and the seventh fires.
    EXPECT_EQ(shotsAfter(6), 0u);
    EXPECT_EQ(shotsAfter(1), 1u) << "the first shot of the new hold after the rest of the interval";
}

TEST(TapWeapons, ThreeChargesEachTapSpendsOneAndAHitRefillsTheMeter) {
    FightWorld world;
    game::TapBlue tap;
    // For a tap weapon level() is the number of charges left, not a charge level that climbs with
    // time. It starts full at 3.
    EXPECT_EQ(tap.level(), 3);
    EXPECT_EQ(tap.weaponLevel(), 3);
    EXPECT_DOUBLE_EQ(tap.meterValue(), 1);
    // Counts class names in the world's list of added things. The list only grows here, so the
    // count is the total of waves fired so far and not of those still flying.
    const auto waves = [&] {
        return std::count(world.added.begin(), world.added.end(), "ProjectileBlueLightWave");
    };
    for (int charges = 2; charges >= 0; --charges) {
        EXPECT_TRUE(tap.tap());
        EXPECT_EQ(tap.level(), charges);
        EXPECT_DOUBLE_EQ(tap.meterValue(), 0) << "a tap empties the meter";
        // Any hit refills it while charges remain, whatever it charges (even 0).
        tap.augmentForce(0);
        // After the third tap no charge is left, and the same hit leaves the meter at 0.
        EXPECT_DOUBLE_EQ(tap.meterValue(), charges > 0 ? 1 : 0);
    }
    EXPECT_EQ(waves(), 3);
    // A refused tap returns false and must leave both the charges and the world as they were.
    EXPECT_FALSE(tap.tap()) << "no charge left";
    EXPECT_EQ(tap.level(), 0);
    EXPECT_EQ(waves(), 3) << "and nothing fired";
    tap.goToFullAmmo();
    EXPECT_EQ(tap.level(), 3);
    EXPECT_DOUBLE_EQ(tap.meterValue(), 1);
}

TEST(TapWeapons, TapsOverClearPointsFireWithAMarkInTheWeaponsColourUntilTheChargesAreSpent) {
    FightWorld world;
    auto& marks = *game::Factories::vfxTapFeedbackFactory->objectPool();
    std::vector<game::PoolObjectParams> drawn;
    eng::SignalGuard guard;
    // Keeps a copy of each record at the moment of the draw, so the checks after the loop don't
    // depend on what later ticks do to the marks.
    marks.drawn.add(guard, [&](eng::GameObject&, const auto& record) { drawn.push_back(record); });
    auto& finger = *world.makeFinger(3, nullptr, std::make_shared<game::TapBlue>());
    // Gives the tap permission by hand. The avatar never enters the screen in this test, and
    // entering over a clear point is what would otherwise grant it.
    finger.enableTap();
    // One point more than there are charges, and all of them different, so each mark can be
    // matched to its tap by index.
    const double points[][2] = {{40, 150}, {120, 150}, {80, 100}, {80, 180}};
    for (const auto& p : points) {
        world.placeFinger(p[0], p[1]);
        finger.tap();
        world.tick();
    }
    const auto waves = std::count(world.added.begin(), world.added.end(), "ProjectileBlueLightWave");
    EXPECT_EQ(waves, 3) << "the fourth tap does nothing";
    ASSERT_EQ(drawn.size(), 3u);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        // The same value as TapBlue's itemColor in the WeaponItems table.
        EXPECT_EQ(drawn[i].color, 0xAABBFFu);
        EXPECT_EQ(drawn[i].group, 12);
        EXPECT_EQ(drawn[i].x, points[i][0]);
        EXPECT_EQ(drawn[i].y, points[i][1]);
    }
}

TEST(TapWeapons, EachTapCreatesItsColoursPower) {
    FightWorld world;
    // Scrolls the camera so that world and screen positions differ: world y 600 is screen y 100.
    // With a camera at 0 a mix-up of the two would go unnoticed.
    world.camera = {0, 500};
    constexpr double X = 60, Y = 600;
    {
        game::TapBlue w;
        w.setPosition(X, Y);
        ASSERT_TRUE(w.tap());
        // Looked up right after the tap, with no tick between. Only the turrets further down need
        // one, because they are collected with forEach.
        auto wave = world.state.first<game::ProjectileBlueLightWave>();
        ASSERT_NE(wave, nullptr);
        // 180 points straight up the screen.
        EXPECT_EQ(wave->direction, 180);
        EXPECT_EQ(wave->x(), X);
        // The wave keeps the world position of the weapon, unlike the tempest and the turret
        // below, which hold screen positions.
        EXPECT_EQ(wave->y(), Y);
    }
    {
        game::TapRed w;
        w.setPosition(X, Y);
        ASSERT_TRUE(w.tap());
        auto missile = world.state.first<game::PowerRedMissile>();
        ASSERT_NE(missile, nullptr);
        EXPECT_EQ(missile->maximumVelocity, 200);
        EXPECT_EQ(missile->acceleration, 3);
    }
    {
        game::TapYellow w;
        w.setPosition(X, Y);
        ASSERT_TRUE(w.tap());
        auto eye = world.state.first<game::PowerYellowTempest>();
        ASSERT_NE(eye, nullptr);
        EXPECT_EQ(eye->size(), 10);
        EXPECT_EQ(eye->fixedX, X);
        // Fixed to the screen: 600 - 500 = 100.
        EXPECT_EQ(eye->fixedY, Y - 500);
    }
    {
        game::TapGreen w;
        w.setPosition(X, Y);
        ASSERT_TRUE(w.tap());
        // The second tap follows with no hit in between, so it also shows that an empty meter does
        // not block a tap. Only the charges do.
        ASSERT_TRUE(w.tap());
        world.tick();  // the state takes what was added
        // Plain pointers into the state, good only while the state keeps the turrets; nothing
        // ticks after they are collected.
        std::vector<game::HoldTapGreenAuxiliary*> turrets;
        world.state.forEach<game::HoldTapGreenAuxiliary>([&](auto& t) { turrets.push_back(&t); });
        ASSERT_EQ(turrets.size(), 2u) << "every tap plants a turret";
        for (auto* t : turrets) {
            EXPECT_EQ(t->xInScreen, X);
            EXPECT_EQ(t->yInScreen, Y - 500);
            EXPECT_EQ(t->weaponLevel(), 1);
            EXPECT_TRUE(t->isHolding());
            EXPECT_GE(t->numberOfProjectiles(), 18) << "firing from its first update";
        }
    }
}

TEST(WeaponItems, NamesColoursIconsAndRates) {
    FightWorld world;
    struct Row {
        std::shared_ptr<game::Weapon> weapon;
        const char* name;
        std::uint32_t color, palette;
        const char* icon;
        // The length is compared on every row, and the tap weapons have one of 20 too. The rate is
        // compared only where the cast to HoldWeapon succeeds, so the 0 of the tap rows is a
        // filler.
        double rate, length;  // hold weapons
    };
    const std::vector<Row> table = {
        {std::make_shared<game::HoldBlue>(), "blue_hold_weapon", 0xAABBFF, 0x1197DB, "img_button_icon_hold",
         5, 1.25},
        {std::make_shared<game::HoldGreen>(), "_hold_weapon", 0x51FF1A, 0x51EF58, "img_button_icon_hold", 3,
         1.6},
        {std::make_shared<game::HoldRed>(), "red_hold_weapon", 0xFF1212, 0xE0203A, "img_button_icon_hold", 3,
         2},
        {std::make_shared<game::HoldYellow>(), "yellow_hold_weapon", 0xFFFF12, 0xEFD84F,
         "img_button_icon_hold", 5, 1.2},
        {std::make_shared<game::HoldTapGreenAuxiliary>(20), "_hold_weapon", 0x51FF1A, 0x51EF58,
         "img_button_icon_hold", 4, 3},
        {std::make_shared<game::TapBlue>(), "nail_tap_weapon", 0xAABBFF, 0x1197DB, "img_button_icon_tap", 0,
         20},
        {std::make_shared<game::TapGreen>(), "_tap_weapon", 0x51FF1A, 0x51EF58, "img_button_icon_tap", 0, 20},
        {std::make_shared<game::TapRed>(), "red_missile_tap_weapon", 0xFF1212, 0xE0203A,
         "img_button_icon_tap", 0, 20},
        {std::make_shared<game::TapYellow>(), "black_death_tap_weapon", 0xFFFF12, 0xEFD84F,
         "img_button_icon_tap", 0, 20},
    };
    for (const auto& row : table) {
        // HoldGreen and the auxiliary share the name "_hold_weapon", so in a failure message only
        // the values, such as rate 3 against 4, tell them apart.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.weapon->itemName(), row.name);
        EXPECT_EQ(row.weapon->itemColor(), row.color);
        EXPECT_EQ(row.weapon->itemPaletteColor(), row.palette);
        EXPECT_EQ(row.weapon->itemIcon(), row.icon);
        EXPECT_EQ(row.weapon->levelLengthAmount(), row.length);
        if (auto hold = std::dynamic_pointer_cast<HoldWeapon>(row.weapon)) {
            // These are the values of a weapon that was never held or raised.
            EXPECT_EQ(hold->generationsPerSecond, row.rate);
            EXPECT_EQ(hold->chargeTime, 0);
            EXPECT_EQ(hold->weaponLevel(), 1);
        }
    }
}

/// What one shot of a weapon draws: per projectile its pool, the record and, for a flame, its reach.
struct Expected {
    // Sets only the pool and the start range. The optional members stay empty until one of the
    // helpers below fills them.
    Expected(const char* p, double x0, double x1, double y0, double y1)
        : pool(p), xLow(x0), xHigh(x1), yLow(y0), yHigh(y1) {}
    const char* pool;
    double xLow, xHigh, yLow, yHigh;  // the range the start lies in
    // Compared on every projectile, even when empty: an empty one demands that the record has no
    // direction either. The other optional members are looked at only for leaves and flames.
    std::optional<double> direction;
    // Marks a leaf. A set value of 0 still counts as set, so the leaves that fly straight have
    // their amplitude and frequency checked as well.
    std::optional<double> amplitude;
    std::optional<double> frequency;
    std::optional<double> speed;
    std::optional<bool> right, left;
    // Marks a flame and switches on the checks that apply only to one.
    std::optional<double> reach;
};

Expected at(const char* pool, double x, double y) {
    // A range of zero width: the start has to be exactly this point.
    return {pool, x, x, y, y};
}
Expected leaf(double direction, double amplitude, double frequency) {
    // Leaves start at the weapon itself, which the test puts at (80, 200).
    Expected e = at("green", 80, 200);
    e.direction = direction, e.amplitude = amplitude, e.frequency = frequency, e.speed = 200;
    return e;
}
Expected flame(double x, bool right, bool left, double reach) {
    Expected e = at("red", x, 200);
    e.direction = 180, e.right = right, e.left = left, e.reach = reach;
    return e;
}
Expected bolt(const char* pool, double xLow, double xHigh, double ySpread,
              std::optional<double> direction = std::nullopt) {
    // The y range lies around the weapon's 200, so a spread of 2.5 allows 197.5 to 202.5. The x
    // range is passed as two ends because the blue bolts of level 3 are not all centred on the
    // weapon.
    Expected e(pool, xLow, xHigh, 200 - ySpread, 200 + ySpread);
    e.direction = direction;
    return e;
}

TEST(HoldShots, EachColourFiresItsPatternAtEachChargeLevel) {
    struct Row {
        const char* weapon;
        MakeHold make;
        int level;
        int shot;  // which shot of the hold: the second shows the alternation
        std::vector<Expected> drawn;
    };
    const auto blue = maker<game::HoldBlue>();
    const auto green = maker<game::HoldGreen>();
    const auto red = maker<game::HoldRed>();
    const auto yellow = maker<game::HoldYellow>();
    // At level 2 the extra projectile changes sides from shot to shot: green adds the leaf at 195
    // and then the one at 165, yellow the bolt at 200 and then the one at 160. Level 3 fires both
    // sides in one shot. Yellow's x range grows with its spread: 80 plus or minus 2, 4 and 6. The
    // flames gain 25 of reach per level.
    const std::vector<Row> table = {
        {"blue", blue, 1, 1, {bolt("blue", 74, 86, 2.5)}},
        {"blue", blue, 2, 1, {bolt("blue", 74, 86, 2.5), bolt("blue", 74, 86, 2.5)}},
        {"blue",
         blue,
         3,
         1,
         {bolt("blue", 71, 80, 2.5), bolt("blue", 77, 83, 2.5), bolt("blue", 71, 89, 2.5)}},
        {"green", green, 1, 1, {leaf(165, 0, 0), leaf(195, 0, 0)}},
        {"green", green, 2, 1, {leaf(165, 0, 0), leaf(195, 0, 0), leaf(195, -10, 10)}},
        {"green", green, 2, 2, {leaf(165, 0, 0), leaf(195, 0, 0), leaf(165, 10, 10)}},
        {"green", green, 3, 1, {leaf(165, 0, 0), leaf(195, 0, 0), leaf(165, 10, 10), leaf(195, -10, 10)}},
        {"red", red, 1, 1, {flame(80, true, true, 225)}},
        {"red", red, 2, 1, {flame(75, false, true, 250), flame(85, true, false, 250)}},
        {"red",
         red,
         3,
         1,
         {flame(70, false, true, 275), flame(80, false, false, 275), flame(90, true, false, 275)}},
        {"yellow", yellow, 1, 1, {bolt("yellow", 78, 82, 2, 180)}},
        {"yellow", yellow, 2, 1, {bolt("yellow", 76, 84, 4, 180), bolt("yellow", 76, 84, 4, 200)}},
        {"yellow", yellow, 2, 2, {bolt("yellow", 76, 84, 4, 180), bolt("yellow", 76, 84, 4, 160)}},
        {"yellow",
         yellow,
         3,
         1,
         {bolt("yellow", 74, 86, 6, 180), bolt("yellow", 74, 86, 6, 160), bolt("yellow", 74, 86, 6, 200)}},
    };
    constexpr int TRIES = 25;  // the random spreads: every start of every try within its range
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.weapon) + " level " + std::to_string(row.level) + " shot " +
                     std::to_string(row.shot));
        for (int t = 0; t < TRIES; ++t) {
            // A new world and weapon for each try, so the list of draws starts empty and the
            // alternation starts from its first side.
            FightWorld world;
            world.recordDraws();
            auto w = row.make();
            w->setPosition(80, 200);
            // In its first hold a raised weapon is at the top charge level at once, so the shot of
            // any level can be had without firing up to it.
            w->setWeaponLevel(row.level);
            w->startHold();
            std::size_t before = 0;
            // Counts updates that drew something, not updates. When the loop ends, before is the
            // length of the list ahead of the last shot, so everything after it belongs to that
            // one shot.
            for (int shots = 0; shots < row.shot;) {
                before = world.draws.size();
                w->update(DT);
                if (world.draws.size() > before) ++shots;
            }
            ASSERT_EQ(w->level(), row.level);
            const std::vector<FightWorld::Draw> shot(world.draws.begin() + static_cast<long>(before),
                                                     world.draws.end());
            // Must stop the test here, since the loop below uses the same index for both lists.
            // The order in which a shot draws its projectiles is therefore part of what is
            // checked.
            ASSERT_EQ(shot.size(), row.drawn.size());
            for (std::size_t i = 0; i < shot.size(); ++i) {
                SCOPED_TRACE("projectile " + std::to_string(i));
                const auto& e = row.drawn[i];
                const auto& r = shot[i].record;
                EXPECT_EQ(shot[i].pool, e.pool);
                EXPECT_GE(*r.x, e.xLow);
                EXPECT_LE(*r.x, e.xHigh);
                EXPECT_GE(*r.y, e.yLow);
                EXPECT_LE(*r.y, e.yHigh);
                EXPECT_EQ(r.direction, e.direction);
                if (e.amplitude) {
                    EXPECT_EQ(r.xAmplitude, e.amplitude);
                    EXPECT_EQ(r.sinFrequence, e.frequency);
                    EXPECT_EQ(r.speed, e.speed);
                    EXPECT_EQ(r.targeted, false) << "no weapon homes";
                }
                if (e.reach) {
                    EXPECT_EQ(r.generationsToCreate, 1);
                    EXPECT_EQ(r.lifeSpan, 2);
                    EXPECT_EQ(r.multiplyToRight, e.right);
                    EXPECT_EQ(r.multiplyToLeft, e.left);
                    EXPECT_FALSE(r.thingToNotHit);
                    // The reach is a member of the projectile itself and not of the record, so it
                    // is read from the object that was drawn.
                    auto* f = dynamic_cast<game::ProjectileRedFlame*>(shot[i].shot.get());
                    ASSERT_NE(f, nullptr);
                    EXPECT_EQ(f->maxDistance, *e.reach);
                }
                // Turned into a string to compare the text; two character pointers would be
                // compared by address.
                if (std::string(e.pool) == "blue") {
                    auto* b = dynamic_cast<game::ProjectileBlueLightBolt*>(shot[i].shot.get());
                    ASSERT_NE(b, nullptr);
                    // The row expects a record without a direction, so the 180 has to come from
                    // the bolt itself.
                    EXPECT_EQ(b->direction, 180) << "straight up whatever the record";
                    EXPECT_EQ(b->speed, 450);
                }
            }
        }
    }
}

}  // namespace
