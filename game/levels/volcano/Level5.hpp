#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/levels/Level.hpp"

namespace game {

class GroundSet;

/// The Volcano chapter: a climb over a sea of lava on unsafe ground. Every foothold is a set of small
/// volcano tiles made by the script (the volcano path, turning rings, mole lanes, a scrolling climb,
/// drifting platforms, a lava wave), and the hand's arena ends it.
///
/// The bursts are written by the chapter's writers in playing order; each writer continues the burst the one
/// before left open. Tiles, altars, spots and generators never hold a burst; the robots do.
class Level5 : public Level {
  public:
    static constexpr int BURSTS = 26;
    static constexpr double W = 160;
    static constexpr double H = 240;
    /// The side of a small volcano tile.
    static constexpr double TILE = 30;
    static constexpr double PAR_TIME = 540;
    static constexpr const char* MUSIC = "bgm_level5";
    static constexpr const char* MUSIC_INTRO = "bgm_level5_attack";

    /// The opening: the camera's climb over the volcano path, and when the title and the music come.
    static constexpr double OPENING_CLIMB_TIME = 20;
    static constexpr double TITLE_AT = 10;
    /// A fireball spot's period.
    static constexpr double FIREBALL_PERIOD = 4;
    /// The boss approach: the arena two view heights above the top, the climb to it, the hand's entry.
    static constexpr double ARENA_Y = -480;
    static constexpr double ARENA_CLIMB_TIME = 5;
    static constexpr double HAND_AT = 6;

    /// One of the opening's tap altars: the weapon, and the start and end points from the entry's point.
    struct OpeningAltar {
        eng::ClassRef weapon{};
        double fromX = 0;
        double fromY = 0;
        double toX = 0;
        double toY = 0;
    };
    /// The opening's four altars, top to bottom.
    static const std::vector<OpeningAltar>& openingAltars();

    std::string chapterTitle() const override { return "Final Chapter"; }
    std::string chapterSubtitle() const override { return "Through Fire"; }
    std::shared_ptr<HoldWeapon> standardHoldWeapon() const override;
    void initLevel() override;
    void fillClasses() override;
    void fillThemes() override;
    void fillMinionTimeline() override;

    /// Places a ground set or a thing at angle (radians) on the circle of that radius around the centre.
    static void setInCircle(eng::GameObject& object, double angle, double radius, double centerX,
                            double centerY);

    // ---- entry functions shared between bursts
    // --------------------------------------------------------------
    /// Two held laser robots at x 20 and 140 walking down to world y Y + 30, sweeping to -30 and 30 degrees.
    Action createLaserobotoPair();
    /// Two held laser robots at x 40 and 120 stopping at Y + 20, sweeping from -40 and 40 to 0 at 20 deg/s.
    Action createLaserobotoPairDuo();

    // ---- the chapter's fields
    // -------------------------------------------------------------------------------
    /// The angle of the turning rings, shared by both.
    double rotater = 0;
    /// The drifting platforms' speed and list.
    double groundFallingVelocity = 30;
    std::vector<eng::Ref<GroundSet>> groundsFalling;
    /// Extra depth of the lava wave's islands.
    double originOffset = 150;
    /// The clock of the suicide robots' stream.
    double suicideTimeCount = 0;

    /// The volcano path's three sets (base, neck, top block) once made.
    const std::vector<eng::Ref<GroundSet>>& volcanoPath() const { return volcanoPath_; }

  protected:
    // ---- the writers, in playing order
    // ------------------------------------------------------------------------
    void burstVolcanoIntro();
    void burstRotatingGrounds(bool insane);
    void burstMolesIntroduction();
    void challengeMoles(int numMoles, int par, double challengeTime);
    void burstGroundFall();
    void burstSideFall();
    void challengeSideFall();
    void burstSuicidalLava();
    void burstHand();

  private:
    void burstOpening();
    void burstHeavyRobot();
    /// Bursts not written yet: each is empty and passes at once.
    void unwrittenBursts(int count);

    Action volcanoPathEntry();
    Action openingClimbEntry();
    Action openingAltarsEntry();
    Action openingFireBallSpotsEntry();
    Action openingPizzasEntry();

    std::vector<eng::Ref<GroundSet>> volcanoPath_;
    /// World y of the neck's and the top block's first rows, read when the path is made.
    double neckTopY_ = 0;
    double topBlockTopY_ = 0;
};

}  // namespace game
