// Altar buttons and the bases that carry them: charging, what they give, speeds, sprints and wrecks.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/framework/ClassRegistry.hpp"
#include "game/adornments/people/Dude.hpp"
#include "game/adornments/people/ObservingDude.hpp"
#include "game/items/AltarBase.hpp"
#include "game/items/AltarBaseRandomItem.hpp"
#include "game/items/AltarButton.hpp"
#include "game/items/AltarItemButton.hpp"
#include "game/items/ItemHoldLevelUp.hpp"
#include "game/items/WishAltarBase.hpp"
#include "game/items/WishButton.hpp"
#include "game/vfxs/VFXPointingSign.hpp"
#include "game/weapons/HoldRed.hpp"
#include "game/weapons/TapBlue.hpp"
#include "game/weapons/TapRed.hpp"
#include "game/weapons/Weapon.hpp"
#include "tests/game/townsfolk/TownWorld.hpp"

namespace {

using game::AltarBase;
using game::AltarButton;
using game::Thing;
using towntest::TownWorld;

constexpr double DT = TownWorld::DT;

// The listeners keep a pointer to this object, so a Counts has to stay where it is, neither copied
// nor moved, while the button can still signal.
struct Counts {
    int charged = 0, half = 0;
    void watch(AltarButton& b) {
        b.signalOnCharged.add([this] { ++charged; });
        b.signalOnHalfCharged.add([this] { ++half; });
    }
};

TEST(ButtonCharge, StrictlyMoreThanItsDurationAndStrictlyPastHalf) {
    for (const double duration : {0.5, 1.0, 1.5, 2.5}) {
        SCOPED_TRACE("duration " + std::to_string(duration));
        TownWorld world;
        auto button = Thing::create<AltarButton>();
        button->setPosition(80, 120);
        button->chargeDuration = duration;
        Counts n;
        n.watch(*button);
        world.tick();
        world.fingerAt(80, 120);
        // Times are measured as differences from this tick, because the world has already run a
        // frame before the finger comes down.
        const int contact = static_cast<int>(world.ticks);
        const int half = world.tickUntil([&] { return n.half > 0; }, 400);
        // A frame is 1/64 s. For a duration of 1 s the half mark is 32 frames, and since the
        // charge must be past it, the signal comes on frame 33. The full charge comes on frame 65
        // in the same way.
        EXPECT_EQ(world.ticks - contact, std::lround(duration / 2 / DT) + 1);
        (void)half;
        world.tickUntil([&] { return n.charged > 0; }, 400);
        EXPECT_EQ(world.ticks - contact, std::lround(duration / DT) + 1);
        EXPECT_EQ(button->chargingState(), AltarButton::STATE_CHARGED);
        EXPECT_TRUE(button->killed()) << "a plain button goes";
        EXPECT_EQ(button->icon(), nullptr) << "it has no icon";
        // A few more frames show that neither signal is sent again once the button is charged.
        world.tickFor(3);
        EXPECT_EQ(n.charged, 1);
        EXPECT_EQ(n.half, 1);
    }
}

TEST(ButtonCharge, ALiftedFingerLosesTheChargeAndANewPressStartsFromNothing) {
    TownWorld world;
    auto button = Thing::create<AltarButton>();
    button->setPosition(80, 120);
    Counts n;
    n.watch(*button);
    world.tick();
    auto& finger = world.fingerAt(80, 120);
    // 0.9 s is 57.6 frames, rounded to 58, which gives a ratio of about 0.906 for the 1 s charge.
    // That is why the check below allows one frame of difference. The half mark has been passed,
    // so the first half signal is already counted.
    world.tickFor(std::lround(0.9 / DT));
    EXPECT_FALSE(finger.holdEnabled()) << "off while it rests on the pad";
    EXPECT_NEAR(button->chargedRatio(), 0.9, DT);
    finger.leaveScreen();
    world.tickFor(2);
    EXPECT_TRUE(finger.holdEnabled());
    EXPECT_EQ(button->chargingState(), AltarButton::STATE_WAITING);
    // The charge drops to nothing on lifting, so short presses do not add up.
    EXPECT_EQ(button->chargedRatio(), 0);
    world.fingerAt(80, 120);
    const int contact = static_cast<int>(world.ticks);
    world.tickUntil([&] { return n.charged > 0; }, 400);
    EXPECT_EQ(world.ticks - contact, std::lround(1 / DT) + 1) << "a full second from the new press";
    EXPECT_EQ(n.half, 2) << "the half signal again in the new charge";
}

TEST(ItemButton, ItOwnsItsItemUntilItGivesItAndAFingerStillOnItFiresTheNewWeapon) {
    {
        TownWorld world;
        auto item = std::make_shared<game::TapRed>();
        // The weak pointer watches the weapon without keeping it alive. Once the test's own
        // pointer is reset, the weapon lives only as long as the button, or whoever it is given
        // to, holds it.
        std::weak_ptr<game::Weapon> watched = item;
        auto button = Thing::create<game::AltarItemButton>(item);
        item.reset();
        world.tick();
        EXPECT_EQ(button->userColor(), watched.lock()->itemPaletteColor()) << "tinted in its colour";
        ASSERT_NE(button->icon(), nullptr);
        button->kill();
        world.tickFor(2);
        // This drops the test's pointer to the button. The weapon can expire only if the world has
        // let go of the killed button as well.
        button.reset();
        EXPECT_TRUE(watched.expired()) << "an uncharged button takes its item along";
    }
    {
        TownWorld world;
        auto hold = std::make_shared<game::HoldRed>();
        std::weak_ptr<game::Weapon> watched = hold;
        auto button = Thing::create<game::AltarItemButton>(hold);
        hold.reset();
        button->setPosition(80, 120);
        world.tick();
        auto& finger = world.fingerAt(80, 120);
        world.tickUntil([&] { return button->killed(); }, 200);
        // The button gives up its pointer when it is charged, so its removal cannot take the
        // weapon along.
        EXPECT_EQ(button->item(), nullptr) << "given away";
        world.tickFor(2);
        ASSERT_FALSE(watched.expired());
        EXPECT_EQ(finger.holdWeapon(), watched.lock()) << "the avatar owns it now";
        EXPECT_TRUE(finger.holdEnabled()) << "the pad went from under the finger";
    }
}

TEST(ItemButton, AHoldLevelUpRaisesTheWeaponWithItsMessage) {
    TownWorld world;
    auto button = Thing::create<game::AltarItemButton>(std::make_shared<game::ItemHoldLevelUp>());
    button->setPosition(80, 120);
    world.tick();
    world.makeFinger(3, std::make_shared<game::HoldRed>());
    auto& finger = world.fingerAt(80, 120);
    // The level is read before the charge completes, so the check holds for whatever level the
    // weapon starts with.
    const int before = finger.holdWeapon()->weaponLevel();
    world.tickUntil([&] { return button->killed(); }, 200);
    EXPECT_EQ(finger.holdWeapon()->weaponLevel(), before + 1);
    ASSERT_FALSE(world.messages.empty());
    EXPECT_EQ(world.messages.back(), "HOLD WEAPON POWER UP");
}

TEST(ButtonHits, TwoEnemyShotsOfOneDestroyAFreeButtonAndItsSignAndIcon) {
    TownWorld world;
    auto button = Thing::create<game::AltarItemButton>(std::make_shared<game::TapBlue>());
    button->setPosition(80, 120);
    world.tick();
    // The sign is fetched while the button is alive, so that it can still be looked at after the
    // button has gone.
    auto sign = button->holdSign();
    ASSERT_TRUE(sign);
    TownWorld::shot(80, 120, true);  // the player's shots pass
    world.tickFor(2);
    EXPECT_EQ(button->life(), AltarButton::LIFE);
    // Each shot does the default damage of 1 and has two frames to land before the next one is
    // made.
    for (int i = 0; i < 2; ++i) {
        TownWorld::shot(80, 120, false);
        world.tickFor(2);
    }
    EXPECT_TRUE(button->killed());
    world.tick();
    EXPECT_TRUE(sign->slowlyDie) << "the sign fades";
    // A button shot down by the enemy gives the player no points.
    EXPECT_TRUE(world.scores.empty());
}

TEST(WishButton, ItFlashesCheersAndSoundsWithoutADevotee) {
    TownWorld world;
    int cheers = 0;
    game::ObservingDude::cheeringSignal().add([&] { ++cheers; });
    auto wish = Thing::create<game::WishButton>();
    wish->setPosition(80, 120);
    world.tick();
    ASSERT_NE(wish->icon(), nullptr);
    world.fingerAt(80, 120);
    world.tickUntil([&] { return wish->killed(); }, 200);
    ASSERT_EQ(world.flashes.size(), 1u);
    EXPECT_EQ(std::get<0>(world.flashes[0]), 0xFFFFFFu);
    EXPECT_EQ(std::get<1>(world.flashes[0]), 1);
    EXPECT_EQ(cheers, 1);
    EXPECT_EQ(world.plays("sfx_cheers"), 1);
}

// Keeps the avatar on a moving base for a number of frames.
void ride(TownWorld& world, const Thing& base, int frames) {
    for (int i = 0; i < frames; ++i) {
        // screenPos is in screen coordinates, so the camera is taken off the base's world
        // position. It is set again before each tick because the base moves on and would otherwise
        // leave the finger behind.
        world.avatar->screenPos = {base.x() - world.camera.x, base.y() - world.camera.y};
        world.tick();
    }
}

TEST(AltarBases, AWalkAcrossTheScreenAtThirtyTenWhileTouchedThenRemoved) {
    TownWorld world;
    auto base = Thing::create<AltarBase>(AltarBase::Settings{.x = -30, .y = 160, .toX = 400, .toY = 160});
    base->attachAltarButton(Thing::create<AltarButton>());
    // With so long a charge the button cannot complete under the finger, which would end the walk
    // being measured.
    base->altarButton()->chargeDuration = 1000;
    world.tick();
    EXPECT_EQ(base->rotation(), 0) << "heading right";
    world.tickFor(64);
    // One tick ran before the 64, so the base has moved for 65 frames: -30 + 30 * 65 / 64 is about
    // 0.47.
    EXPECT_NEAR(base->x(), -30 + 30 * 65 * DT, 1e-6);
    world.makeFinger();
    world.placeFinger(base->x(), base->y()).enterScreen();
    // Two frames let the touch take hold before the slow speed is measured over exactly one
    // second.
    ride(world, *base, 2);
    const double x0 = base->x();
    ride(world, *base, 64);
    EXPECT_NEAR(base->x() - x0, 10, 1e-6) << "10 px/s under the finger";
    EXPECT_EQ(base->altarButton()->x(), base->x()) << "the button rides on it";
    world.avatar->leaveScreen();
    world.tickFor(2);
    const double x1 = base->x();
    world.tickFor(64);
    EXPECT_NEAR(base->x() - x1, 30, 1e-6);
    world.tickUntil([&] { return base->killed(); }, 2000);
    EXPECT_TRUE(base->killed()) << "removed once out of view";
    EXPECT_GT(base->x(), 160);
    // Leaving the view removes the base without a death, so killed and dead have to be told apart.
    EXPECT_FALSE(base->dead());
}

TEST(AltarBases, OneChargedDiesWithItsCarriersAndTheOthersSprintForGood) {
    struct Row {
        const char* name;
        AltarBase::OnOtherCharged charged, other;
        bool otherSprints;
    };
    // The setting of the base that stays decides whether it sprints. The second row shows that the
    // charged base's own Stay does not hold the other one back.
    const std::vector<Row> table = {
        {"both sprint", AltarBase::OnOtherCharged::Sprint, AltarBase::OnOtherCharged::Sprint, true},
        {"the charged one does not sprint", AltarBase::OnOtherCharged::Stay,
         AltarBase::OnOtherCharged::Sprint, true},
        {"the other does not", AltarBase::OnOtherCharged::Sprint, AltarBase::OnOtherCharged::Stay, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        TownWorld world;
        auto pressed = Thing::create<AltarBase>(
            AltarBase::Settings{.x = 40, .y = 100, .toX = 40, .toY = 500, .onOtherCharged = row.charged});
        pressed->attachAltarButton(Thing::create<game::AltarItemButton>(std::make_shared<game::TapBlue>()));
        auto other = Thing::create<AltarBase>(
            AltarBase::Settings{.x = 120, .y = 100, .toX = 120, .toY = 500, .onOtherCharged = row.other});
        other->attachAltarButton(Thing::create<game::AltarItemButton>(std::make_shared<game::TapRed>()));
        world.tick();
        world.makeFinger();
        world.placeFinger(pressed->x(), pressed->y()).enterScreen();
        // The base is followed one frame at a time so that the ride ends as soon as it dies, with
        // 100 frames as the limit.
        for (int i = 0; i < 100 && !pressed->dead(); ++i) ride(world, *pressed, 1);
        ASSERT_TRUE(pressed->dead());
        EXPECT_FALSE(pressed->isActive());
        // The count covers the whole state, so the base that is still standing adds no Dude of its
        // own.
        EXPECT_EQ(world.state.all<game::Dude>().size(), 2u) << "two carriers";
        for (const auto& carrier : world.state.all<game::Dude>()) EXPECT_TRUE(carrier->dead());
        EXPECT_EQ(other->movingSpeed(), row.otherSprints ? AltarBase::SPRINT_VELOCITY : 30);
        // Also under the finger.
        world.placeFinger(other->x(), other->y());
        ride(world, *other, 4);
        // A sprinting base keeps its speed under the finger, while one that stays drops from 30 to
        // 10 as usual.
        EXPECT_EQ(other->movingSpeed(), row.otherSprints ? AltarBase::SPRINT_VELOCITY : 10);
        // The wreck fades in 2 s, then goes.
        const int gone = world.tickUntil([&] { return pressed->killed(); }, 300);
        // The four frames ridden on the other base also belong to the fade, so they are added to
        // the count. At 64 frames a second, 2 s are 128 frames, with two frames of tolerance.
        EXPECT_NEAR((gone + 4) * DT, AltarBase::FADE_OUT_TIME, 2 * DT);
    }
}

TEST(AltarBases, AWishAltarKeepsItsPaceUnderTheFinger) {
    TownWorld world;
    auto wish = Thing::create<game::WishAltarBase>(
        game::AltarBase::Settings{.x = 40, .y = 60, .toX = 40, .toY = 400});
    world.tick();
    // No button was attached by the test: a wish altar brings its own.
    ASSERT_TRUE(std::dynamic_pointer_cast<game::WishButton>(wish->altarButton()));
    world.makeFinger();
    world.placeFinger(wish->x(), wish->y()).enterScreen();
    ride(world, *wish, 4);
    // An ordinary base would be down to 10 by now.
    EXPECT_EQ(wish->movingSpeed(), 30);
    EXPECT_FALSE(wish->sprintWhenSomeoneIsPressed());
    // The signal belongs to the class, not to one altar, so it reaches this one without a press or
    // a charge.
    game::WishAltarBase::allWishAltarsShouldDieSignal().dispatch(false);
    EXPECT_TRUE(wish->dead());
    world.tick();
    const auto carriers = world.state.all<game::ObservingDude>();
    ASSERT_EQ(carriers.size(), 2u) << "clean carriers";
    for (const auto& c : carriers) EXPECT_TRUE(c->clean() && c->dead());
}

TEST(AltarBases, AShotOnABaseTakesLifeFromItsButtonOnly) {
    TownWorld world;
    auto base = Thing::create<AltarBase>(AltarBase::Settings{.x = 80, .y = 120});
    base->attachAltarButton(Thing::create<AltarButton>());
    world.tick();
    const double life = base->life();
    // The base passes the hit on and returns the button's result: false while the button has life
    // left, true when the second hit uses it up. The base then dies with it, though its own life
    // was not touched.
    EXPECT_FALSE(base->hit(1));
    EXPECT_EQ(base->life(), life);
    EXPECT_EQ(base->altarButton()->life(), AltarButton::LIFE - 1);
    EXPECT_TRUE(base->hit(1)) << "the button's life is gone";
    EXPECT_TRUE(base->dead());
}

TEST(AltarBases, ARemovedBaseIsNeverReachedByTheSprint) {
    TownWorld world;
    auto gone = Thing::create<AltarBase>(AltarBase::Settings{.x = 40, .y = 100, .toX = 40, .toY = 500});
    world.tick();
    EXPECT_TRUE(gone->listensToSprint());
    gone->kill();
    world.tick();
    // The sprint signal is shared by the bases, so a removed one has to leave it. The test still
    // holds the object, which makes it possible to see that its speed stays at 30 after the
    // dispatch.
    EXPECT_FALSE(gone->listensToSprint());
    AltarBase::signalShouldRun().dispatch();
    EXPECT_EQ(gone->movingSpeed(), 30);
}

TEST(RandomAltars, EachAllowedWeaponIsEquallyLikelyAndAnEmptyListFallsBackToAll) {
    // The fixed seed makes the draws the same in each run, so the tolerance below cannot fail by
    // chance from one run to the next.
    TownWorld world(11);
    // The classes have to be registered before the lookups below, whose results are dereferenced
    // straight away.
    game::Weapon::registerClasses();
    const auto& registry = eng::ClassRegistry<eng::GameObject>::instance();
    std::vector<eng::ClassRef> excluded = {*registry.find("HoldBlue"), *registry.find("HoldRed")};
    auto altar = Thing::create<game::AltarBaseRandomItem>(game::AltarBase::Settings{.x = 80, .y = 120});
    constexpr int DRAWS = 6000;
    std::map<std::string, int> seen;
    for (int i = 0; i < DRAWS; ++i) {
        altar->chooseRandomItem(excluded);
        ++seen[altar->chosenItem().name()];
    }
    // Eight items less the two excluded leave six.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_FALSE(seen.count("HoldBlue") || seen.count("HoldRed"));
    // About 1000 of the 6000 draws are expected for each weapon, and 0.02 allows roughly 880 to
    // 1120. The spread of a fair draw is about 0.005, so the limit is some four times that.
    for (const auto& [name, n] : seen) EXPECT_NEAR(n / double(DRAWS), 1.0 / 6, 0.02) << name;

    std::vector<eng::ClassRef> everything = game::AltarBaseRandomItem::allItems();
    ASSERT_EQ(everything.size(), 8u);
    auto fallback = Thing::create<game::AltarBaseRandomItem>(game::AltarBase::Settings{.x = 80, .y = 120});
    // Earlier lines are dropped so that a warning found below comes from this choice.
    world.log.lines.clear();
    // With everything excluded nothing would be left to draw from, so the altar logs a warning and
    // goes back to the full list of eight.
    auto item = fallback->chooseRandomItem(everything);
    EXPECT_TRUE(item);
    EXPECT_EQ(fallback->possibleItems().size(), 8u);
    bool warned = false;
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // test for the prefix.
    for (const auto& line : world.log.lines) warned |= line.rfind("WARNING:", 0) == 0;
    EXPECT_TRUE(warned);
}

}  // namespace
