/*
 * Runs a room closed by two doors: the constructor builds them and gives both to the level's
 * burst, and startFeeds then starts the enemy chains of each side. A chain has no loop: the
 * destroy event of what it last sent out schedules its next step through later(), which ties the
 * call to the guard. Waiting steps and destroy events hold a shared pointer to the room, so it
 * outlives the caller's own handle while one of them is pending. The sides share the settings and
 * the door test, but each has its own door, chains and pizza count.
 */
#include "game/levels/factory/TwoDoorRoom.hpp"

#include <utility>

#include "engine/anim/Clock.hpp"
#include "engine/anim/DelayedCall.hpp"
#include "engine/core/Random.hpp"
#include "game/CustomRenderer.hpp"
#include "game/StageSize.hpp"
#include "game/adornments/AdornFactoryDoor.hpp"
#include "game/enemies/minions/LaseRoboto.hpp"
#include "game/enemies/minions/RobotoCatapult.hpp"
#include "game/enemies/minions/RobotoPizza.hpp"
#include "game/enemies/minions/RobotoSnakeRingHead.hpp"
#include "game/enemies/minions/SuicideRoboto.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/factory/DoorGate.hpp"

namespace game::factory {

std::shared_ptr<TwoDoorRoom> TwoDoorRoom::start(Level& level, std::weak_ptr<const void> guard,
                                                const Settings& settings) {
    // The feeds start only once the shared pointer owns the room: later() calls
    // shared_from_this(), which would throw std::bad_weak_ptr from inside the constructor. The
    // constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<TwoDoorRoom> room(new TwoDoorRoom(level, std::move(guard), settings));
    room->startFeeds();
    return room;
}

TwoDoorRoom::TwoDoorRoom(Level& level, std::weak_ptr<const void> guard, const Settings& settings)
    : level_(level), guard_(std::move(guard)), settings_(settings) {
    auto doors = DoorGate::two(settings.y);
    for (const auto& door : {doors.left, doors.right}) {
        door->setLifePoints(settings.doorLife);
        level.addBurstMinion(*door);
    }
    left_ = doors.left;
    right_ = doors.right;
}

// The null test has to come first, as the two calls after it need a live door.
bool TwoDoorRoom::isDone(const eng::Ref<AdornFactoryDoor>& door) {
    const auto* d = door.get();
    return !d || d->killed() || d->isDead();
}

bool TwoDoorRoom::areDoorsDead() const {
    return isDone(left_) && isDone(right_);
}

AdornFactoryDoor* TwoDoorRoom::door(Side side) const {
    return side == Side::Left ? left_.get() : right_.get();
}

// The step gets the room as its argument, so the lambdas passed in capture just their side and
// leave the lifetime to this one captured pointer.
void TwoDoorRoom::later(double seconds, std::function<void(TwoDoorRoom&)> step) {
    auto self = shared_from_this();
    auto call = CustomRenderer::instance().gameClock().delayedCall(
        seconds, [self, step = std::move(step)] { step(*self); });
    call->bindTo(guard_);
}

void TwoDoorRoom::startFeeds() {
    for (const Side side : {Side::Left, Side::Right}) {
        later(FIRST_DOOR_FEED + eng::random01(), [side](TwoDoorRoom& r) {
            if (r.settings_.doorFeed == DoorFeed::Laser)
                r.aLaserPlease(side);
            else
                r.aCatapultPlease(side);
        });
        if (settings_.sideFeed == SideFeed::Pizzas)
            later(FIRST_PIZZAS + eng::random01(), [side](TwoDoorRoom& r) { r.pizzas(side); });
        else if (settings_.sideFeed == SideFeed::Dragons)
            later(FIRST_DRAGON + eng::random01(), [side](TwoDoorRoom& r) { r.dragon(side); });
    }
}

// The door is looked up when the call runs, not when it is scheduled, because it may be killed or
// gone by then.
void TwoDoorRoom::closeLater(Side side) {
    later(settings_.openSeconds, [side](TwoDoorRoom& r) {
        auto* d = r.door(side);
        if (d && !d->killed()) d->close();
    });
}

void TwoDoorRoom::aLaserPlease(Side side) {
    auto& ref = doorRef(side);
    if (isDone(ref)) return;
    auto* d = ref.get();
    // This matters in a room with a long opening. With openSeconds at 4.5 and the robot destroyed
    // after 1 s, the next request comes at 4 s, finds the door open and tries again at 5 s.
    if (d->isOpen()) {
        later(DOOR_BUSY_RETRY, [side](TwoDoorRoom& r) { r.aLaserPlease(side); });
        return;
    }
    d->open();
    const bool left = d->x() < StageSize::WIDTH / 2;
    auto robot = Thing::create<LaseRoboto>(
        LaseRoboto::Settings{.stopAngle = left ? -LASER_STOP_ANGLE : LASER_STOP_ANGLE,
                             .yToStopAndFire = d->y() + LASER_STOP_BELOW});
    robot->setPosition(d->x(), d->y() - settings_.laserAbove);
    auto self = shared_from_this();
    // The next robot waits for this one's end, so a robot left alive keeps its door's feed at
    // rest. The suicide robot below has no such event and does not delay the chain.
    robot->addDestroyEvent(guard_, [self, side] {
        self->later(NEXT_LASER, [side](TwoDoorRoom& room) { room.aLaserPlease(side); });
    });
    if (settings_.suicideWithLaser) {
        auto suicide = Thing::create<SuicideRoboto>();
        suicide->setPosition(d->x() + (left ? -SUICIDE_SIDE : SUICIDE_SIDE), d->y() - SUICIDE_ABOVE);
    }
    closeLater(side);
}

void TwoDoorRoom::aCatapultPlease(Side side) {
    auto& ref = doorRef(side);
    if (isDone(ref)) return;
    auto* d = ref.get();
    d->open();
    auto catapult = Thing::create<RobotoCatapult>(CATAPULT_WALK, CATAPULT_SHOOT_DELAY);
    catapult->setPosition(d->x(), d->y() - CATAPULT_ABOVE);
    auto self = shared_from_this();
    catapult->addDestroyEvent(guard_, [self, side] {
        self->later(NEXT_CATAPULT + eng::random01() * CATAPULT_SPREAD,
                    [side](TwoDoorRoom& room) { room.aCatapultPlease(side); });
    });
    closeLater(side);
}

void TwoDoorRoom::pizzas(Side side) {
    if (areDoorsDead()) return;
    const bool left = side == Side::Left;
    int& gone = left ? lpCount_ : rpCount_;
    // The count restarts with each group. Groups of one side do not mix, because the next is
    // scheduled only when the fourth pizza of this one is gone.
    gone = 0;
    const double w = StageSize::WIDTH;
    // With the room at y = -240 and a draw of 0.5 the rows lie at -125 and -105.
    const double row = settings_.y + PIZZA_ROW + eng::random01() * PIZZA_ROW_SPREAD;
    const double edge = left ? 0 : w;
    const double outside = left ? -PIZZA_OUTSIDE : w + PIZZA_OUTSIDE;
    const RobotoPizza::Settings walk{
        .distance = 0, .distanceSide = left ? PIZZA_WALK : -PIZZA_WALK, .runUp = false};
    auto self = shared_from_this();
    for (const double y : {row, row + PIZZA_ROW_GAP}) {
        for (const double x : {outside, edge}) {
            auto pizza = Thing::create<RobotoPizza>(walk);
            pizza->setPosition(x, y);
            pizza->addDestroyEvent(guard_, [self, left] {
                auto* r = self.get();
                int& count = left ? r->lpCount_ : r->rpCount_;
                ++count;
                if (count != PIZZAS_IN_GROUP) return;
                if (r->settings_.groupAsksDoors && r->areDoorsDead()) return;
                const Side s = left ? Side::Left : Side::Right;
                r->later(NEXT_PIZZAS, [s](TwoDoorRoom& room) { room.pizzas(s); });
            });
        }
    }
}

void TwoDoorRoom::dragon(Side side) {
    const bool left = side == Side::Left;
    const double w = StageSize::WIDTH;
    auto head = Thing::create<RobotoSnakeRingHead>(
        RobotoSnakeRing::Settings{.x = left ? -DRAGON_OUTSIDE : w + DRAGON_OUTSIDE,
                                  .y = DRAGON_Y + eng::random01() * DRAGON_Y_SPREAD,
                                  .startDir = left ? -DRAGON_HEADING : DRAGON_HEADING,
                                  .startTime = eng::random01() * DRAGON_START_SPREAD,
                                  .tailSize = DRAGON_TAIL});
    // Unlike the pizzas and the door enemies, the dragon itself joins the burst, so one still
    // alive holds it after both doors have fallen.
    level_.addBurstMinion(*head);
    auto self = shared_from_this();
    head->addDestroyEvent(guard_, [self, side] {
        if (self->areDoorsDead()) return;
        self->later(NEXT_DRAGON, [side](TwoDoorRoom& room) { room.dragon(side); });
    });
}

}  // namespace game::factory
