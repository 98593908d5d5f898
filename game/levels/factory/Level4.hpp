#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "game/levels/Level.hpp"
#include "game/levels/factory/FactoryRoom.hpp"

namespace game {

class SawLine;
class ThemeFactory;

/// The fourth chapter: a column of thirteen rooms stacked up through the factory, one screen apart. Each room
/// is a burst (the entry and the turret room have two) opened by the same preamble: every power and every
/// enemy piece goes and the camera climbs to the room. Most rooms are closed by a factory door that holds the
/// burst; two hold challenges, and the last holds the saw command centre.
class Level4 : public Level {
  public:
    using FactoryRoom = factory::FactoryRoom;

    /// The trap and turret grid of the copter rooms: columns as fractions of the stage width (the right one
    /// 1 px further right), rows in px below the room's top.
    static constexpr double INTRODUCTORY_TURRET_LEFT_X = 0.15;
    static constexpr double INTRODUCTORY_TURRET_RIGHT_X = 0.85;
    static constexpr double INTRODUCTORY_TURRET_TOP_Y = 62;
    static constexpr double INTRODUCTORY_TURRET_SPACE_Y = 40;
    /// Seconds of the camera's climb to a room, and to the boss room.
    static constexpr double TIME_TO_GET_TO_START = 2;
    static constexpr double TIME_TO_GET_TO_BOSS = 5;
    static constexpr const char* CLIMB_TRANSITION = "easeInOut";
    /// The level starts with the camera at 0: the first room is found from the bottom of that screen.
    static constexpr double START_POSITION = 240;
    static constexpr const char* MUSIC = "bgm_level4";
    static constexpr double MUSIC_STOP_FADE = 2;
    /// The climb's saw lines: a saw every SAW_INTERVAL seconds, a CircleSaw with CIRCLE_SAW_CHANCE, else a
    /// LongSaw; each line's clock runs its path in SAW_LINE_DURATION seconds.
    static constexpr double SAW_INTERVAL = 1.5;
    static constexpr double CIRCLE_SAW_CHANCE = 0.6;
    static constexpr double SAW_LINE_DURATION = 6;
    static constexpr double SAW_LINE_LENGTH = 300;

    /// Where a room's preamble puts the camera, how long it takes, and the room's first burst.
    struct RoomStart {
        double y = 0;
        double climbSeconds = 0;
        std::size_t firstBurst = 0;
    };

    /// Fills the room list; the base construction's hooks read it.
    Level4();
    ~Level4() override;

    std::string chapterTitle() const override { return "Chapter 4"; }
    std::string chapterSubtitle() const override { return "Zorvane Factory"; }
    std::shared_ptr<HoldWeapon> standardHoldWeapon() const override;
    void initLevel() override;
    void fillClasses() override;
    void fillThemes() override;
    void fillMinionTimeline() override;

    const std::vector<FactoryRoom>& rooms() const { return rooms_; }
    /// Each authored room's start, in list order (filled by the timeline's construction).
    const std::vector<RoomStart>& roomStarts() const { return roomStarts_; }
    const std::shared_ptr<ThemeFactory>& factoryTheme() const { return factoryTheme_; }

    /// A saw line at (x, y) whose saws come in from the left or the right screen edge (180 px off the line),
    /// first 60 px down that edge when curved, and then fall `length` px from the line.
    static std::shared_ptr<SawLine> createStraightSawLine(double x, double y, double length = SAW_LINE_LENGTH,
                                                          bool fromLeft = true, bool curved = false);

  protected:
    /// The first room authored: the others before it only move the column's position.
    virtual std::size_t firstRoom() const { return 0; }

  private:
    enum class TrapGrid { AllTraps, ThreeTurrets };

    void clearAndClimb(double y, double seconds);
    void roomBegin(double y);
    void roomBeginDoorCloses(double y);
    void roomChangeHoldPower(double y);
    void roomTwoDoorsPlusPizzas(double y);
    void roomCopters(double y);
    void roomCoptersChallenge(double y);
    void roomTwoDoorsPlusDragons(double y);
    void roomCoptersRedux(double y);
    void roomTurretsAndLasers(double y);
    void roomTurretsAndLasersDoorCycle(double y);
    void roomHoldDownChallenge(double y);
    void roomTwoDoorsPlusPizzasSecond(double y);
    void roomTwoDoorsPlusGenerators(double y);
    void roomBoss(double y);
    /// The two copter rooms, which differ in their trap grid only.
    void copterRoom(double y, TrapGrid grid);

    std::vector<FactoryRoom> rooms_;
    std::vector<RoomStart> roomStarts_;
    std::shared_ptr<ThemeFactory> factoryTheme_;
    double timeToGetToStart_ = TIME_TO_GET_TO_START;
    /// What a room's second burst takes over from its first.
    struct EntryRoom;
    struct TurretRoom;
    struct ClimbRoom;
    std::shared_ptr<EntryRoom> entryRoom_;
    std::shared_ptr<TurretRoom> turretRoom_;
};

}  // namespace game
