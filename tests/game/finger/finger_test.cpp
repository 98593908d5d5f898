/*
 * Checks the rules of the avatar in a TestWorld: where it may enter, when its weapons work, what
 * hurts it, and how it swaps weapons and trails. Most tests set the touch point, run a frame so
 * that the body follows, and only then enter, because entering judges the point where the body
 * stands. Contacts are reported by the frames after that, and the world records penalties,
 * flashes, messages and scores for the checks. The later tests cover pieces with their search,
 * signals and effects, the making of objects by class, and the record of the avatar.
 */
#include "game/Finger.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameplayRecord.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/factories/SafeGroundTile.hpp"
#include "game/items/ItemHoldLevelUp.hpp"
#include "game/utils/ClassOperations.hpp"
#include "game/weapons/HoldBlue.hpp"
#include "game/weapons/HoldRed.hpp"
#include "game/weapons/TapBlue.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using game::Finger;
using game::PoolObjectParams;
using game::Thing;
using testsupport::TestWorld;

std::shared_ptr<const PoolObjectParams> at(double x, double y, double radius) {
    auto p = std::make_shared<PoolObjectParams>();
    p->x = x;
    p->y = y;
    p->radius = radius;
    return p;
}

/// A safe-ground tile as the avatar sees it.
class Tile final : public Thing, public game::SafeGroundTile {
  public:
    Tile(Key key, std::shared_ptr<const PoolObjectParams> p) : Thing(key, "tile", std::move(p)) {}
    void disableContour() override {}

  protected:
    void initCollisionInfo() override {
        // Matches the avatar from both sides: its mask contains "ad", and its own group is "f".
        addCollisionGroup("ad");
        addCollisionMask("f");
    }
    // Begin and end come in pairs and keep the avatar's count of the safe grounds it touches.
    void handleBeginContactWithFinger(Finger& f) override { f.enteringSafeTerrain(); }
    void handleEndContactWithFinger(Finger& f) override { f.leavingSafeTerrain(); }
};

/// A prop: switches hold off while touched; the shots the hold weapon fires before that do not break it.
class Prop final : public Thing {
  public:
    Prop(Key key, std::shared_ptr<const PoolObjectParams> p) : Thing(key, "prop", std::move(p)) {}
    // Tells a test that a tap went to the prop and not to the weapon.
    int taps = 0;
    void onTap() override { ++taps; }

  protected:
    void initThing() override {
        Thing::initThing();
        setLifePoints(100);
    }
    void initCollisionInfo() override {
        addCollisionGroup("ad");
        for (const char* m : {"f", "pAl", "pEn", "p"}) addCollisionMask(m);
    }
    void handleBeginContactWithFinger(Finger& f) override { f.disableHold(); }
    void handleEndContactWithFinger(Finger& f) override { f.enableHold(); }
};

struct FingerTest : ::testing::Test {
    TestWorld world;
    std::shared_ptr<game::HoldBlue> hold = std::make_shared<game::HoldBlue>();
    std::shared_ptr<game::TapBlue> tapWeapon = std::make_shared<game::TapBlue>();
    // Starts with 3 lives. The fixture keeps its own pointers to both weapons, so a test can still
    // ask them whether they were killed after the finger has let go.
    std::shared_ptr<Finger> finger = world.makeFinger(3, hold, tapWeapon);

    /// Puts the touch at a screen point and lets the avatar follow it.
    void touchAt(double x, double y) {
        // Only sets the target; the body moves there during the frame. Without that frame an entry
        // would be judged at the old place.
        finger->screenPos = {x, y};
        world.frame();
    }
};

TEST_F(FingerTest, StartsOutOfTheWorldWithItsSettings) {
    EXPECT_FALSE(finger->isActive());
    EXPECT_EQ(finger->life(), 3);
    EXPECT_EQ(finger->maxLife(), 10);
    EXPECT_FALSE(finger->outOfScreenDestroyEnabled());
    EXPECT_FALSE(finger->outOfScreenDestructionEnabledWhenEnterScreen());
    const auto& reg = game::EngineCategoryRegistry::instance();
    EXPECT_EQ(finger->collisionGroup(), reg.bit("f"));
    EXPECT_EQ(finger->collisionMask(), reg.bit("p") | reg.bit("pEn") | reg.bit("al") | reg.bit("ad"));
    // The touch point is the top of the circle: 5 px below it is inside, 1 px above is not.
    touchAt(80, 120);
    // Switched on by hand, as the avatar has not entered and so has no collisions of its own yet.
    finger->enableCollisions();
    EXPECT_TRUE(finger->body()->testPoint({80, 125}));
    EXPECT_FALSE(finger->body()->testPoint({80, 119}));
}

TEST_F(FingerTest, EnteringOverEmptySafeGroundEnablesBothWeapons) {
    int entries = 0;
    world.signals.fingerEnterScreenSignal.add([&] { ++entries; });
    touchAt(80, 120);
    // Nothing lies under the point and the ground counts as safe, so the entry gives both
    // permissions and starts the hold at once.
    finger->enterScreen();
    EXPECT_TRUE(finger->isActive());
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(finger->tapEnabled());
    EXPECT_TRUE(finger->holdEnabled());
    EXPECT_TRUE(hold->isHolding());
    EXPECT_TRUE(finger->trailInUse()->playing());
}

TEST_F(FingerTest, EnteringOverAnEnemyKeepsWeaponsOffAndTheContactHurtsAfterTheGraceTime) {
    // The circle reaches from y 118 to 128 and so covers the touch point at 120.
    auto piece = Thing::create<game::Piece>("piece", at(80, 123, 5));
    touchAt(80, 120);
    finger->enterScreen();
    EXPECT_FALSE(finger->tapEnabled());
    EXPECT_FALSE(finger->holdEnabled());
    world.frame();  // the contact begins; 0.0156 s of the 0.025 s pass
    EXPECT_EQ(finger->life(), 3);
    EXPECT_EQ(finger->numHittingThings(), 1u);
    // The second frame brings the contact to 0.03125 s, past the 0.025 s of grace, and the hit
    // lands.
    world.frame();
    EXPECT_EQ(finger->life(), 2);
    EXPECT_FALSE(finger->isActive());
    EXPECT_EQ(finger->numHittingThings(), 0u);
    EXPECT_EQ(world.freezes, std::vector<double>{0.3});
    ASSERT_EQ(world.flashes.size(), 1u);
    EXPECT_EQ(std::get<0>(world.flashes[0]), 0xB75052u);
    EXPECT_EQ(world.bufferLost, 1);
    EXPECT_EQ(world.hurtDramas, 1);
    // Still the full delay: the frame that deals the hit does not count it down.
    EXPECT_EQ(finger->invincibilityTime, Finger::INVINCIBILITY_DELAY);
}

TEST_F(FingerTest, AShortContactDoesNoHarmAndTheTimerRefillsSlowly) {
    auto piece = Thing::create<game::Piece>("piece", at(80, 123, 5));
    touchAt(80, 120);
    finger->enterScreen();
    world.frame(0.01);
    world.frame(0.01);
    piece->disableCollisions();  // the end of the contact is reported at once
    EXPECT_EQ(finger->numHittingThings(), 0u);
    world.frame(0.01);
    EXPECT_EQ(finger->life(), 3);
    // Two frames of contact used 0.02 s of the 0.025 s. The frame of 0.01 s without contact gave
    // back a quarter of its length, 0.0025 s, which makes 0.0075 s.
    EXPECT_NEAR(finger->hitTimeCount(), 0.025 - 0.02 + 0.0025, 1e-12);
}

TEST_F(FingerTest, InvincibilityOnlyThrowsOutUntilItRunsOut) {
    auto piece = Thing::create<game::Piece>("piece", at(80, 123, 5));
    touchAt(80, 120);
    finger->enterScreen();
    world.frames(2);
    ASSERT_EQ(finger->life(), 2);
    // A pointer of the test's own, so the feedback can still be asked whether it was killed after
    // the avatar has dropped it.
    auto feedback = finger->invincibilityFeedback();
    ASSERT_NE(feedback, nullptr);
    finger->enterScreen();
    world.frames(2);
    EXPECT_EQ(finger->life(), 2) << "still invincible";
    EXPECT_FALSE(finger->isActive()) << "a contact hit throws the avatar out all the same";
    EXPECT_EQ(feedback->shines(), 1);
    // 112 frames, 1.75 s. Together with the two frames above they use up the invincibility, so the
    // entry that follows costs a life again.
    world.frames(static_cast<int>(1.75 / TestWorld::DT));
    EXPECT_LE(finger->invincibilityTime, 0);
    EXPECT_EQ(finger->invincibilityFeedback(), nullptr);
    // A time left of 0 or less ends the feedback, and the avatar lets go of it.
    EXPECT_TRUE(feedback->killed());
    finger->enterScreen();
    world.frames(2);
    EXPECT_EQ(finger->life(), 1);
}

TEST_F(FingerTest, TheLastLifeEndsTheGameOnceAtTheNextUpdate) {
    finger->setLife(1);
    touchAt(80, 120);
    finger->enterScreen();
    // Takes the life directly, without a contact or its grace time. Life is 0 at once, but the
    // death is reported only by the next update.
    EXPECT_TRUE(finger->damageFinger(1));
    EXPECT_EQ(finger->life(), 0);
    EXPECT_EQ(world.hurtDramas, 0);
    EXPECT_EQ(world.deaths, 0);
    world.frame();
    EXPECT_TRUE(finger->dead());
    EXPECT_EQ(world.deaths, 1);
    // The last life brings the lose drama in place of the hurt one, and a second update must not
    // report the death again.
    EXPECT_EQ(world.loseDramas, 1);
    world.frame();
    EXPECT_EQ(world.deaths, 1);
    EXPECT_FALSE(finger->killed()) << "the avatar stays until the state ends";
}

TEST_F(FingerTest, HitWhileOutOfTheWorldCostsNothing) {
    EXPECT_FALSE(finger->hit(1, 0));
    EXPECT_EQ(finger->life(), 3);
    EXPECT_TRUE(world.freezes.empty());
}

TEST_F(FingerTest, UnsafeGroundRules) {
    // No tile lies under the point, so entering is itself the fault: it costs a life, throws the
    // avatar out and leaves both weapons off.
    finger->groundIsSafe = false;
    touchAt(80, 120);
    finger->enterScreen();
    EXPECT_EQ(world.safeGroundPenalties, 1);
    EXPECT_EQ(finger->life(), 2);
    EXPECT_FALSE(finger->isActive());
    EXPECT_FALSE(finger->tapEnabled());
    EXPECT_FALSE(finger->holdEnabled());
}

TEST_F(FingerTest, OverlappingTilesAreClearOnlyWhereTheGroundIsUnsafe) {
    auto a = Thing::create<Tile>(at(80, 120, 8));
    auto b = Thing::create<Tile>(at(82, 120, 8));
    touchAt(80, 120);
    finger->enterScreen();
    EXPECT_FALSE(finger->tapEnabled()) << "two tiles are not a clear single object";
    finger->leaveScreen();
    // Now the tiles are the footing and no longer objects in the way, so two of them count as
    // clear. The permissions are worked out on entry, hence the second enterScreen.
    finger->groundIsSafe = false;
    finger->enterScreen();
    EXPECT_TRUE(finger->tapEnabled());
    EXPECT_TRUE(finger->holdEnabled());
    EXPECT_EQ(world.safeGroundPenalties, 0);
}

TEST_F(FingerTest, LiftingOffATileCostsNothingButSlidingOffDoes) {
    finger->groundIsSafe = false;
    auto tile = Thing::create<Tile>(at(80, 120, 8));
    touchAt(80, 120);
    finger->enterScreen();
    world.frame();
    EXPECT_EQ(finger->touchingSafeGroundsCounter(), 1);
    // The contact ends here too, but the avatar is already leaving, so the count falls to 0
    // without a penalty.
    finger->leaveScreen();
    EXPECT_EQ(finger->touchingSafeGroundsCounter(), 0);
    EXPECT_EQ(world.safeGroundPenalties, 0);
    EXPECT_EQ(finger->life(), 3);

    finger->enterScreen();
    world.frame();
    // 40 px away from a tile with a radius of 8, while the avatar is still in the world.
    touchAt(120, 120);  // the body moves off the tile
    world.frame();      // the step reports the end while the avatar is in the world
    EXPECT_EQ(world.safeGroundPenalties, 1);
    EXPECT_EQ(finger->life(), 2);
}

TEST_F(FingerTest, TapFiresOnlyOverAClearPoint) {
    touchAt(80, 120);
    finger->enterScreen();
    finger->leaveScreen();
    // The permission from the entry outlasts leaving the screen, so a tap handled after the lift
    // still fires.
    finger->tap();
    EXPECT_EQ(tapWeapon->level(), 2);
    EXPECT_EQ(game::Factories::vfxTapFeedbackFactory->objectPool()->numDraws(), 1u);

    auto prop = Thing::create<Prop>(at(80, 120, 6));
    // The point is checked again at the tap itself. With the prop there the tap goes to the prop,
    // and no charge is spent.
    finger->tap();  // the entry found the point clear, the tap does not
    EXPECT_EQ(tapWeapon->level(), 2);
    EXPECT_EQ(prop->taps, 1);

    // Spends the two charges left. The prop is then taken away, so that only the lack of a charge
    // can stop the next tap.
    tapWeapon->loseAmmo();
    tapWeapon->loseAmmo();
    prop->disableCollisions();
    finger->tap();
    EXPECT_EQ(game::Factories::vfxTapFeedbackFactory->objectPool()->numDraws(), 1u) << "no charge, no mark";
}

TEST_F(FingerTest, PropSwitchesHoldOffAndBackOn) {
    auto prop = Thing::create<Prop>(at(80, 123, 6));
    touchAt(40, 120);
    finger->enterScreen();
    EXPECT_TRUE(hold->isHolding());
    // Moves onto the prop without leaving the screen. The further frame reports the contact, which
    // takes back the permission and stops the running hold.
    touchAt(80, 120);
    world.frame();
    EXPECT_FALSE(finger->holdEnabled());
    EXPECT_FALSE(hold->isHolding());
    touchAt(40, 120);
    world.frame();
    EXPECT_TRUE(finger->holdEnabled());
    EXPECT_TRUE(hold->isHolding());
}

TEST_F(FingerTest, LeavesTheWorldElevenPixelsPastTheEdge) {
    touchAt(80, 120);
    finger->enterScreen();
    // 170 is 10 px past the right edge and still inside the margin; 171 is the first position that
    // counts as out.
    touchAt(170, 120);
    EXPECT_TRUE(finger->isActive());
    touchAt(171, 120);
    EXPECT_FALSE(finger->isActive());
    // Going past the edge only takes the avatar out of play; the object lives on and keeps
    // following the touch.
    EXPECT_FALSE(finger->killed());
    EXPECT_EQ(finger->x(), 171);
}

TEST_F(FingerTest, HealStopsAtTen) {
    finger->setLife(8);
    finger->heal(5);
    // 8 + 5 would be 13, but the life is cut at maxLife, and the display gets the cut value.
    EXPECT_EQ(finger->life(), 10);
    EXPECT_EQ(world.shownHealth, 10);
}

TEST_F(FingerTest, ReceivingWeapons) {
    // Two steps bring it from level 1 to 3, so the level up by the item below finds nothing to
    // raise and no message appears.
    hold->levelUp();
    hold->levelUp();
    finger->receiveItem(std::make_shared<game::HoldBlue>());
    EXPECT_EQ(finger->holdWeapon(), hold) << "same colour: the held one levels up (it is at its limit)";
    EXPECT_EQ(hold->weaponLevel(), 3);
    EXPECT_TRUE(world.messages.empty());

    auto red = std::make_shared<game::HoldRed>();
    finger->receiveItem(red);
    EXPECT_EQ(finger->holdWeapon(), red);
    // The new colour takes over the power level of the weapon it replaces, which is then killed.
    EXPECT_EQ(red->weaponLevel(), 3);
    EXPECT_TRUE(hold->killed());
    EXPECT_EQ(world.messages.back(), "SWITCHED HOLD WEAPON!");

    // Makes room below the limit, so that the item has a level to give back.
    red->levelDown();
    finger->receiveItem(std::make_shared<game::ItemHoldLevelUp>());
    EXPECT_EQ(world.messages.back(), "HOLD WEAPON POWER UP");
    EXPECT_EQ(red->weaponLevel(), 3);

    auto tap2 = std::make_shared<game::TapBlue>();
    // Tap weapons are replaced even by one of the same colour, where a hold weapon would be kept
    // and levelled up.
    finger->receiveItem(tap2);
    EXPECT_EQ(finger->tapWeapon(), tap2);
    EXPECT_TRUE(tapWeapon->killed());
    EXPECT_EQ(world.messages.back(), "SWITCHED TAP AMMO");
}

TEST_F(FingerTest, WetAndDrySwitchTheRunningTrail) {
    touchAt(80, 120);
    finger->enterScreen();
    auto ground = finger->groundTrail();
    auto water = finger->waterTrail();
    ASSERT_TRUE(ground->playing());
    finger->onWet();
    EXPECT_FALSE(ground->playing());
    EXPECT_TRUE(water->playing());
    finger->onDry();
    EXPECT_TRUE(ground->playing());
    // 0.2 s are 12.8 frames, cut to 12; the added one takes the time past the limit, to 0.203 s.
    world.frames(static_cast<int>(0.2 / TestWorld::DT) + 1);
    EXPECT_FALSE(finger->isMoving()) << "0.2 s without movement stops the trail";
    EXPECT_FALSE(ground->playing());
}

TEST_F(FingerTest, DestroyKillsTheWeaponsAndTheTrail) {
    // Fetched before the destroy, so that it can still be asked afterwards.
    auto trail = finger->trailInUse();
    finger->destroy();
    EXPECT_TRUE(hold->killed());
    EXPECT_TRUE(tapWeapon->killed());
    EXPECT_TRUE(trail->killed());
}

TEST(PieceSearch, NearestInGamePieceOfTheClass) {
    TestWorld world;
    auto far = Thing::create<game::Piece>("piece", at(100, 100, 3));
    auto near = Thing::create<game::Piece>("piece", at(10, 10, 3));
    auto tie = Thing::create<game::Piece>("piece", at(10, 10, 3));
    // near and tie stand on the same spot, so only the order in which they are found decides.
    EXPECT_EQ(game::searchNearestPiece(world.state, 0, 0), near.get()) << "the first found wins ties";
    // A piece without collisions counts as out of the game, and the search passes it over even
    // though it is not dead.
    near->disableCollisions();
    EXPECT_EQ(game::searchNearestPiece(world.state, 0, 0), tie.get());
    // The class filter leaves no piece over, and an empty search gives a null pointer.
    EXPECT_EQ(game::searchNearestPiece(world.state, 0, 0, eng::ClassRef::of<Tile>("Tile")), nullptr);
}

TEST(PieceSignals, EveryoneShouldDieKillsWithoutReward) {
    TestWorld world;
    auto piece = Thing::create<game::Piece>("piece", at(10, 10, 3));
    piece->setScorePoints(100);
    world.signals.everyoneShouldDieSignal.dispatch();
    EXPECT_TRUE(piece->killed());
    EXPECT_TRUE(world.scores.empty());
    // The dead piece gives up its subscription by the end of a frame. The same must hold for a
    // piece killed on its own, as below.
    world.frame();
    EXPECT_EQ(world.signals.everyoneShouldDieSignal.numListeners(), 0u);
    auto other = Thing::create<game::Piece>("piece", at(10, 10, 3));
    other->kill();
    world.frame();
    EXPECT_EQ(world.signals.everyoneShouldDieSignal.numListeners(), 0u) << "destroyed pieces unsubscribe";
}

}  // namespace

namespace {

TEST(Spawn, RegisteredClassesAreMadeAtTheirPoint) {
    TestWorld world;
    // spawn finds a class by its name, so it has to be registered first; an unknown name gives a
    // null pointer.
    game::Piece::registerClass();
    auto piece = game::Thing::spawn("Piece", 30, 40);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->className(), "Piece");
    EXPECT_EQ(piece->x(), 30);
    EXPECT_EQ(piece->y(), 40);
    EXPECT_EQ(world.added.back(), "Piece");
    EXPECT_EQ(game::Thing::spawn("NoSuchClass", 0, 0), nullptr);
}

TEST(WeaponClasses, TheNextStateMakesAWeaponOfTheSameClass) {
    game::Weapon::registerClasses();
    game::TapBlue tap;
    const auto type = game::ClassOperations::getClass(tap);
    ASSERT_TRUE(type);
    // Makes a new weapon from the class alone. Nothing of the old object is copied, so it starts
    // with its full 3 charges.
    auto made = std::dynamic_pointer_cast<game::TapBlue>(type.create());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->level(), 3);
}

TEST(FingerDump, RecordCarriesWeaponsAndFlags) {
    TestWorld world;
    auto finger = world.makeFinger(4, std::make_shared<game::HoldBlue>(), std::make_shared<game::TapBlue>());
    finger->screenPos = {20, 30};
    world.frame();
    finger->enterScreen();
    const auto r = app::GameplayRecord::finger(*finger);
    EXPECT_EQ(*r.find("active"), app::Json(true));
    EXPECT_EQ(*r.find("x"), app::Json(20.0));
    EXPECT_EQ(*r.find("life"), app::Json(4.0));
    EXPECT_EQ(*r.find("tapEnabled"), app::Json(true));
    // Stops the test if the entry is absent, because the next line dereferences it.
    ASSERT_NE(r.find("hold")->find("class"), nullptr);
    EXPECT_EQ(*r.find("hold")->find("class"), app::Json("HoldBlue"));
    ASSERT_NE(r.find("tap")->find("charges"), nullptr);
    EXPECT_EQ(*r.find("tap")->find("charges"), app::Json(3));
}

}  // namespace

namespace {

class CountingEffect final : public game::IEffect {
  public:
    int made = 0, deaths = 0;
    double x = 0;
    std::shared_ptr<game::VFX> vfx(double px, double) override {
        ++made, x = px;
        // An effect may have nothing to show. The call still counts as made, and the x it was
        // given shows that it was placed at the piece.
        return nullptr;
    }
    std::uint32_t flashColor() const override { return 0x00FF00; }
    void onDieEffect() override { ++deaths; }
};

TEST(PieceEffects, OneEffectAtATimeAndItsDeathActionOnARewardedDeath) {
    TestWorld world;
    auto piece = Thing::create<game::Piece>("piece", at(12, 10, 3));
    auto first = std::make_shared<CountingEffect>();
    auto second = std::make_shared<CountingEffect>();
    piece->addEffect(first);
    // While the first effect is on the piece the second is not started, so its vfx is never asked
    // for.
    piece->addEffect(second);
    EXPECT_EQ(first->made, 1);
    EXPECT_EQ(first->x, 12);
    EXPECT_EQ(second->made, 0);
    // A death without reward skips the effect's death action.
    piece->die(false);
    EXPECT_EQ(first->deaths, 0);
    // A rewarded death of a piece already dead pays nothing, its effect's action included.
    piece->die(true);
    EXPECT_EQ(first->deaths, 0);
    auto rewarded = Thing::create<game::Piece>("piece", at(12, 10, 3));
    // The same effect on a living piece: its count is still 0 from above, so the 1 below comes
    // from this death alone.
    rewarded->addEffect(first);
    rewarded->die(true);
    EXPECT_EQ(first->deaths, 1);
}

// A piece keeps alive each effect it was given, removed or not, until it goes itself: a removed effect's
// death action still runs at the rewarded death, and nothing is kept after the piece.
TEST(PieceEffects, AnEffectHeldOnlyByItsPieceActsAtItsDeathAfterARemovalAndGoesWithIt) {
    TestWorld world;
    std::weak_ptr<CountingEffect> first, second;
    {
        auto piece = Thing::create<game::Piece>("piece", at(12, 10, 3));
        {
            auto effect = std::make_shared<CountingEffect>();
            first = effect;
            // Moved in, so when the block ends the piece is the only owner and the weak pointer
            // shows whether it still holds the effect.
            piece->addEffect(std::move(effect));
        }
        // Frees the place for the second effect, but the piece keeps hold of the first one.
        piece->removeEffect();
        {
            auto effect = std::make_shared<CountingEffect>();
            second = effect;
            piece->addEffect(std::move(effect));
        }
        ASSERT_FALSE(first.expired()) << "kept for its death action";
        // Runs the death action of the removed effect as well as that of the current one.
        piece->die(true);
        ASSERT_FALSE(first.expired());
        EXPECT_EQ(first.lock()->deaths, 1);
        EXPECT_EQ(second.lock()->deaths, 1);
        piece->die(true);
        EXPECT_EQ(first.lock()->deaths, 1) << "once";
    }
    // The test's own pointer to the piece is gone; these frames let the world drop the dead piece,
    // and its effects go with it.
    world.frames(2);
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(second.expired());
}

}  // namespace
