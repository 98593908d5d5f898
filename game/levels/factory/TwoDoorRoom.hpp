#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.hpp"

namespace game {
class AdornFactoryDoor;
class Level;
}  // namespace game

namespace game::factory {

/// A factory room closed by two doors side by side, both holding the burst. Each door keeps sending out an
/// enemy (a laser robot or a catapult) and each side of the room a group of pizzas or a dragon until the
/// player has destroyed both doors. Every feed is a chain of delayed calls on the game clock whose every
/// step first looks at the doors: a door feed ends once its own door is done, a side feed once both are. A
/// door is done when it shows its wreck, has its kill flag or has left the game. A step already scheduled
/// when the room ends may still run in the next room as long as its door test passes.
class TwoDoorRoom final : public std::enable_shared_from_this<TwoDoorRoom> {
  public:
    enum class DoorFeed { Laser, Catapult };
    enum class SideFeed { Pizzas, Dragons, None };
    enum class Side { Left, Right };

    static constexpr double DOOR_LIFE = 25;
    /// A door stays open this long after each opening, unless the room says otherwise.
    static constexpr double OPEN_SECONDS = 2;
    /// First steps after the build: this plus a random second.
    static constexpr double FIRST_DOOR_FEED = 0.5;
    static constexpr double FIRST_PIZZAS = 3.5;
    static constexpr double FIRST_DRAGON = 2.5;
    /// A laser feed that finds its door still open looks again this much later.
    static constexpr double DOOR_BUSY_RETRY = 1;
    static constexpr double NEXT_LASER = 3;
    static constexpr double NEXT_PIZZAS = 3;
    static constexpr double NEXT_DRAGON = 2;
    /// The next catapult: this plus up to CATAPULT_SPREAD seconds.
    static constexpr double NEXT_CATAPULT = 3;
    static constexpr double CATAPULT_SPREAD = 2;
    /// Where the laser robot comes out above its door, and how far below the door it stops to fire.
    static constexpr double LASER_ABOVE = 20;
    static constexpr double LASER_STOP_BELOW = 40;
    /// The right robot's sweep; the left one's is mirrored.
    static constexpr double LASER_STOP_ANGLE = 30;
    /// The suicide robot beside a laser robot: this far toward the room's side, and above the door.
    static constexpr double SUICIDE_SIDE = 20;
    static constexpr double SUICIDE_ABOVE = 20;
    static constexpr double CATAPULT_ABOVE = 20;
    static constexpr double CATAPULT_WALK = 70;
    static constexpr double CATAPULT_SHOOT_DELAY = 1;
    /// A pizza group's rows: the first this far below the room's top plus up to PIZZA_ROW_SPREAD, the second
    /// PIZZA_ROW_GAP below it; its columns at the screen edge and PIZZA_OUTSIDE beyond it.
    static constexpr double PIZZA_ROW = 90;
    static constexpr double PIZZA_ROW_SPREAD = 50;
    static constexpr double PIZZA_ROW_GAP = 20;
    static constexpr double PIZZA_OUTSIDE = 25;
    static constexpr double PIZZA_WALK = 60;
    static constexpr int PIZZAS_IN_GROUP = 4;
    /// A dragon comes in this far beyond the screen edge, at a screen height of DRAGON_Y plus up to
    /// DRAGON_Y_SPREAD, with a random start time of up to DRAGON_START_SPREAD.
    static constexpr double DRAGON_OUTSIDE = 50;
    static constexpr double DRAGON_Y = 40;
    static constexpr double DRAGON_Y_SPREAD = 100;
    static constexpr double DRAGON_START_SPREAD = 2;
    static constexpr double DRAGON_HEADING = 90;
    static constexpr unsigned DRAGON_TAIL = 5;

    /// A room's doors and feeds, by name.
    struct Settings {
        /// The room's y: the world y of the view's top at the room.
        double y = 0;
        double doorLife = DOOR_LIFE;
        DoorFeed doorFeed = DoorFeed::Laser;
        double laserAbove = LASER_ABOVE;
        /// A suicide robot comes out beside each laser robot.
        bool suicideWithLaser = false;
        double openSeconds = OPEN_SECONDS;
        SideFeed sideFeed = SideFeed::Pizzas;
        /// Whether a gone pizza group asks for the next only while the doors stand (the next group's first
        /// step asks again either way).
        bool groupAsksDoors = true;
    };

    /// Builds the doors (both holding the level's burst) and starts the feeds; the feeds stop for good once
    /// the guard is gone.
    static std::shared_ptr<TwoDoorRoom> start(Level& level, std::weak_ptr<const void> guard,
                                              const Settings& settings);

    /// Both doors done.
    bool areDoorsDead() const;
    AdornFactoryDoor* door(Side side) const;
    /// Pizzas of the side's current group that are gone.
    int pizzasGone(Side side) const { return side == Side::Left ? lpCount_ : rpCount_; }
    const Settings& settings() const { return settings_; }

  private:
    TwoDoorRoom(Level& level, std::weak_ptr<const void> guard, const Settings& settings);

    static bool isDone(const eng::Ref<AdornFactoryDoor>& door);
    void later(double seconds, std::function<void(TwoDoorRoom&)> step);
    void startFeeds();
    void aLaserPlease(Side side);
    void aCatapultPlease(Side side);
    void closeLater(Side side);
    void pizzas(Side side);
    void dragon(Side side);
    eng::Ref<AdornFactoryDoor>& doorRef(Side side) { return side == Side::Left ? left_ : right_; }

    Level& level_;
    std::weak_ptr<const void> guard_;
    Settings settings_;
    eng::Ref<AdornFactoryDoor> left_;
    eng::Ref<AdornFactoryDoor> right_;
    int lpCount_ = 0;
    int rpCount_ = 0;
};

}  // namespace game::factory
