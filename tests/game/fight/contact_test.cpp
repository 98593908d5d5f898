// Who a power touches, how often it hits, and how the avatar is hurt by what touches it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/adornments/Adornment.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/items/AltarButton.hpp"
#include "game/powers/Power.hpp"
#include "game/powers/PowerProjectile.hpp"
#include "game/powers/PowerProjectileFunctionFollower.hpp"
#include "game/powers/projectiles/ProjectileCircularParty.hpp"
#include "tests/game/fight/FightWorld.hpp"

namespace {

using fighttest::at;
using fighttest::FightWorld;
using game::Power;
using game::Thing;

// The tests stack attacker and target on this one point, so they overlap from the first tick. A
// move of 60 px is enough to part them.
constexpr double X = 80, Y = 120;

/// A power that counts its hit marks.
class MarkingPower final : public Power {
  public:
    MarkingPower(Key key, bool stoppable) : Power(key, "marking", at(X, Y)), stoppable_(stoppable) {}
    int marks = 0;
    double markX = 0;

  protected:
    void initThing() override {
        Power::initThing();
        // Set after the base's own setup, so that nothing done there can overrule it. It reads a
        // member of this class, so it relies on initThing running once the constructor is done.
        unstoppable = !stoppable_;
    }
    // The base version is not called, so a hit is only counted here, with the x of the latest one
    // kept.
    void onHitVfx(double x, double) override { ++marks, markX = x; }

  private:
    bool stoppable_;
};

// A new power is on the enemy's side until told otherwise. The side is changed before any tick,
// and so before physics can find a contact.
std::shared_ptr<Power> allyPower(double x, double y) {
    auto p = Thing::create<Power>("ally", at(x, y));
    p->setAlly(true);
    return p;
}
std::shared_ptr<Power> enemyPower(double x, double y) {
    return Thing::create<Power>("enemy", at(x, y));
}
std::shared_ptr<Power> partyShot(double x, double y) {
    return Thing::create<game::ProjectileCircularParty>(
        game::ProjectileCircularParty::Settings{.x = x, .y = y, .xCenter = x, .yCenter = y});
}

// The trace prints these as numbers, so "target 3" in a failure is the prop; a new order changes
// what the messages mean.
enum class Target { Piece, Finger, AltarButton, Prop, AllyPower, EnemyPower };

TEST(PowerContacts, SidesAgainstEveryKindOfTarget) {
    using Make = std::function<std::shared_ptr<Power>(double, double)>;
    struct Row {
        const char* attacker;
        Make make;
        Target target;
        bool hits;
    };
    const std::vector<Row> table = {
        {"ally", allyPower, Target::Piece, true},
        {"ally", allyPower, Target::Finger, false},
        {"ally", allyPower, Target::AltarButton, false},
        {"ally", allyPower, Target::Prop, true},
        {"ally", allyPower, Target::AllyPower, false},
        {"ally", allyPower, Target::EnemyPower, false},
        {"enemy", enemyPower, Target::Piece, false},
        {"enemy", enemyPower, Target::Finger, true},
        {"enemy", enemyPower, Target::AltarButton, true},
        {"enemy", enemyPower, Target::Prop, true},
        {"enemy", enemyPower, Target::AllyPower, false},
        {"enemy", enemyPower, Target::EnemyPower, false},
        // The party shot is an ally by its flag, but its categories touch the avatar alone.
        {"party", partyShot, Target::Piece, false},
        {"party", partyShot, Target::Finger, true},
        {"party", partyShot, Target::AltarButton, false},
        {"party", partyShot, Target::Prop, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.attacker) + " against target " + std::to_string(int(row.target)));
        FightWorld world;
        // Stays null for the avatar, which the world owns and which is judged by its own life
        // instead.
        std::shared_ptr<Thing> target;
        switch (row.target) {
            case Target::Piece:
                target = Thing::create<game::Piece>("piece", at(X, Y));
                break;
            case Target::Finger:
                world.fingerAt(X, Y);
                break;
            case Target::AltarButton:
                target = Thing::create<game::AltarButton>();
                target->setPosition(X, Y);
                break;
            case Target::Prop:
                target = Thing::create<game::Adornment>("prop", at(X, Y));
                break;
            case Target::AllyPower:
                target = allyPower(X, Y);
                break;
            case Target::EnemyPower:
                target = enemyPower(X, Y);
                break;
        }
        // Ten lives let a target survive its hit, so one hit reads as exactly 9. The attacker gets
        // ten as well, which would show a hit going the other way, such as an enemy power striking
        // an ally one.
        if (target) target->setLifePoints(10);
        auto attacker = row.make(X, Y);
        attacker->setLifePoints(10);
        // The avatar is hurt only in the second frame of a contact, so a single tick would miss
        // it. More ticks do not add hits on the other targets, since staying inside counts once.
        world.tickFor(4);
        if (row.target == Target::Finger)
            EXPECT_EQ(world.avatar->life() < 3, row.hits);
        else
            EXPECT_EQ(target->life(), row.hits ? 9 : 10);
        EXPECT_EQ(attacker->life(), 10) << "nothing hits a power";
    }
}

TEST(PowerContacts, AnUnstoppablePowerHitsOncePerContactBegin) {
    FightWorld world;
    auto piece = Thing::create<game::Piece>("piece", at(X, Y));
    piece->setLifePoints(10);
    auto power = allyPower(X, Y);
    // Ten ticks of overlap with ten lives: a hit in each frame would leave 0 instead of 9.
    world.tickFor(10);
    EXPECT_EQ(piece->life(), 9) << "staying inside hits once";
    power->setPosition(X, Y + 60);
    // The parting needs ticks of its own. Moved away and back between two ticks, the power would
    // never be seen to leave, and no new contact would begin.
    world.tickFor(2);
    power->setPosition(X, Y);
    world.tickFor(2);
    EXPECT_EQ(piece->life(), 8) << "leaving and coming back hits again";
    EXPECT_FALSE(power->killed());
}

TEST(PowerContacts, AStoppablePowerDiesInItsHitWhichStillLandsInFull) {
    FightWorld world;
    auto piece = Thing::create<game::Piece>("piece", at(X, Y));
    piece->setLifePoints(10);
    auto power = Thing::create<MarkingPower>(true);
    power->setAlly(true);
    int scoreEvents = 0;
    // The signal is the power's own, so this checks that its death in the hit gives no score; the
    // piece is not watched.
    power->signalScore().add([&] { ++scoreEvents; });
    world.tick();
    EXPECT_EQ(piece->life(), 9);
    EXPECT_TRUE(power->killed());
    EXPECT_EQ(power->marks, 1);
    EXPECT_EQ(power->markX, X);
    EXPECT_EQ(scoreEvents, 0) << "it dies without reward";
}

TEST(PowerContacts, AStraightShotHitsOneObjectPerStepAFollowerEveryOne) {
    struct Row {
        const char* kind;
        std::function<std::shared_ptr<Power>()> make;
        // The pieces start with 20 together, so 19 means one was hit and 18 means both. The sum is
        // compared because it does not matter which of the two the straight shot finds first.
        double livesLeft;  // of the two pieces together
    };
    const std::vector<Row> table = {
        {"straight shot",
         [] {
             auto shot = Thing::create<game::PowerProjectile>(X, Y);
             shot->setAlly(true);
             return std::static_pointer_cast<Power>(shot);
         },
         19},
        {"follower",
         [] {
             // Unlike the straight shot it is not made an ally here, yet it hits pieces, so it
             // must already be on the avatar's side.
             auto follower = Thing::create<game::PowerProjectileFunctionFollower>(
                 game::PowerProjectileFunctionFollower::Settings{.x = X, .y = Y});
             follower->functionZeroX = X;
             follower->functionZeroY = Y;
             return std::static_pointer_cast<Power>(follower);
         },
         18},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.kind);
        FightWorld world;
        auto a = Thing::create<game::Piece>("a", at(X, Y));
        auto b = Thing::create<game::Piece>("b", at(X, Y));
        a->setLifePoints(10);
        b->setLifePoints(10);
        auto shot = row.make();
        world.tick();
        EXPECT_TRUE(shot->killed()) << "both die in their first hit";
        EXPECT_EQ(a->life() + b->life(), row.livesLeft);
    }
}

TEST(FingerHurt, GraceAndInstantHitters) {
    struct Row {
        const char* what;
        bool instant;
        bool leavesAfterOneFrame;
        // A normal contact must still hold in the next frame to hurt, so frame 2 is the earliest.
        // An instant hitter hurts in frame 1, and leaving afterwards changes nothing.
        int hurtAtFrame;  // counted from the frame in which the contact begins; -1: never
    };
    const std::vector<Row> table = {
        {"a contact that lasts past the grace", false, false, 2},
        {"a contact shorter than the grace", false, true, -1},
        {"an instant hitter", true, false, 1},
        {"an instant hitter gone at once", true, true, 1},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        FightWorld world;
        auto& finger = world.fingerAt(X, Y);
        auto power = enemyPower(X, Y);
        // Set before the first tick, in which the contact begins.
        power->instantFingerHitter = row.instant;
        int frame = 0;
        for (int i = 1; i <= 10 && frame == 0; ++i) {
            world.tick();
            if (finger.life() < 3) frame = i;
            // Moved only after the first tick, so the contact lasts exactly one frame, one too few
            // for a normal power.
            if (i == 1 && row.leavesAfterOneFrame) power->setPosition(X, Y + 60);
        }
        // Frame 0 stands for "not hurt within ten ticks" and is turned into the table's -1.
        EXPECT_EQ(frame == 0 ? -1 : frame, row.hurtAtFrame);
    }
}

TEST(FingerHurt, APieceUnderTheFingerHurtsOnceThenTheAvatarIsOutAndInvincible) {
    FightWorld world;
    auto& finger = world.fingerAt(X, Y);
    auto piece = Thing::create<game::Piece>("piece", at(X, Y));
    world.tick();
    EXPECT_EQ(finger.life(), 3) << "within the grace";
    world.tick();
    EXPECT_EQ(finger.life(), 2);
    EXPECT_FALSE(finger.isActive());
    EXPECT_GT(finger.invincibilityTime, 0);
    // Nothing puts the avatar back into the world here, so the piece still lying on the same point
    // has nothing to touch.
    world.tickFor(60);
    EXPECT_EQ(finger.life(), 2) << "out of the world the piece cannot reach it";
    EXPECT_FALSE(piece->killed());
}

TEST(FingerHurt, TheAvatarsHitEndsEveryStoppablePowerTouchingIt) {
    FightWorld world;
    auto& finger = world.fingerAt(X, Y);
    auto unstoppable = enemyPower(X, Y);
    // Uses up the grace of the first power, so its hit falls in the next tick, the same one in
    // which the shot begins to touch.
    world.tick();
    // This shot begins to touch in the frame the avatar is hit: it never hurt it, and still dies.
    auto stoppable = Thing::create<game::PowerProjectile>(X, Y);
    world.tick();
    // Two lives and not one: both powers touch the avatar in that tick, but it is hurt once.
    EXPECT_EQ(finger.life(), 2);
    EXPECT_TRUE(stoppable->killed());
    EXPECT_FALSE(unstoppable->killed());
}

}  // namespace
