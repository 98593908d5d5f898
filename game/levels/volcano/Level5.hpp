#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/levels/Level.hpp"

namespace game {

class AltarBaseRandomItem;
class FireBallSpot;
class GroundGenerator;
class GroundSet;
class MoleHoleSet;
class SafeGround;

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

    /// The turning rings: their speeds in radians a second, their radius, and how far below the build
    /// entry's point their centre lies.
    static constexpr double RING_SPEED = 0.2;
    static constexpr double INSANE_RING_SPEED = 0.4;
    static constexpr double RING_RADIUS = 72;
    static constexpr double RING_CENTER_DOWN = 150;
    /// A carrier reaches its end point in this many seconds.
    static constexpr double CARRIER_GLIDE = 1;
    /// The runners' wave of the mole lanes and the platform's mole award.
    static constexpr std::int32_t LANE_WAVE_AWARD = 1000;
    static constexpr const char* LANE_WAVE_MESSAGE = "YOU SHALL NOT PASS!";
    static constexpr std::int32_t WHACK_AWARD = 2000;
    static constexpr const char* WHACK_MESSAGE = "WHACK-A-MOLE!";

    /// A turning ring: its centre, its pairs of tiles and the spots riding it (each at the shared angle plus
    /// its own), and for the second ring the lava spots of its centre. Pieces gone from the game are skipped.
    struct Ring {
        bool insane = false;
        double centerX = 0;
        double centerY = 0;
        std::vector<double> pairAngles{};
        std::vector<double> spotAngles{};
        std::vector<eng::Ref<GroundSet>> pairs{};
        std::vector<eng::Ref<FireBallSpot>> spots{};
        std::vector<eng::Ref<FireBallSpot>> lavaSpots{};
        eng::Ref<AltarBaseRandomItem> altar{};
    };
    /// The lava wave: the suicide wave's award, the islands' bob (radians of pi a second, pixels) and their
    /// base line below the view's top.
    static constexpr std::int32_t SUICIDE_WAVE_AWARD = 1000;
    static constexpr const char* SUICIDE_WAVE_MESSAGE = "NO SUICIDES TODAY";
    static constexpr double LAVA_WAVE_SPEED = 0.2;
    static constexpr double LAVA_BOB = 40;
    static constexpr double LAVA_BASE_LINE = 150;
    /// The lava wave's islands (left, middle, right), its phase clock, and the suicide stream's interval
    /// and count.
    struct LavaWave {
        std::vector<eng::Ref<GroundSet>> islands{};
        double tau = 0;
        double interval = 5;
        int streamed = 0;
    };
    /// The climb: the camera's speed up the world, and each copter wave's award.
    static constexpr double CLIMB_VELOCITY = -40;
    static constexpr std::int32_t COPTER_WAVE_AWARD = 400;
    /// Which of the climb's two generators.
    enum class Side { Left, Right };
    /// A weapon class queued on a climb generator.
    struct QueuedWeapon {
        Side side = Side::Left;
        eng::ClassRef weapon{};
    };
    /// What the climb's carriers bring: a standing pizza on each line, or one catapult on the middle one.
    enum class CarrierLoad { Pizzas, Catapult };
    /// The drift: the pairs' speed, the pizza lanes' period and the combo challenge's par.
    static constexpr double DRIFT_VELOCITY = 20;
    static constexpr double PIZZA_LANE_PERIOD = 2;
    static constexpr double COMBO_PAR = 8;
    /// The combo burst's five pizza lanes (taken while their pizza is in the game) and their clock.
    struct PizzaLanes {
        std::array<bool, 5> taken{};
        double clock = 0;
    };
    /// A three-line carrier of standing pizzas from a view point to a view point.
    struct Carrier {
        double x = 0;
        double y = 0;
        double toX = 0;
        double toY = 0;
    };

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
    /// A held carrier; its death (not its flight) sends one more, not held, along the same path.
    Action returningCarrier(Carrier carrier);
    /// One step of the ring's turn: the shared angle on by its speed times dt, and every piece placed.
    void rotationUpdate(Ring& ring, double dt);
    /// One step of the lava wave: the islands bob around a base line that follows the view.
    void updateWave(LavaWave& lava, double dt);
    /// One step of the suicide stream: its clock on by dt, a robot for each interval it passes.
    void generateSuicides(LavaWave& lava, double dt);
    /// A held carrier of three standing pizzas from view (X, -50) to (X, 80) in 4 s.
    Action conveyerPizzas();
    /// A held carrier from the nearer side to view (X, 60) with a laser robot turned 30 degrees inward.
    Action conveyerDiagonalLasers();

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
    /// The rings made so far, in order.
    const std::vector<std::shared_ptr<Ring>>& rings() const { return rings_; }
    /// The climb's generators (left, right), made when the timeline is written.
    const std::shared_ptr<GroundGenerator>& climbGenerator(Side side) const {
        return side == Side::Left ? climbLeft_ : climbRight_;
    }
    /// The drift's generators (top, bottom), made when the timeline is written, and the pizza lanes.
    const std::shared_ptr<GroundGenerator>& driftGenerator(bool top) const {
        return top ? driftTop_ : driftBottom_;
    }
    const std::shared_ptr<PizzaLanes>& pizzaLanes() const { return pizzaLanes_; }
    /// One step of the drift: every pair moves left; the last one past the left edge leaves the list.
    void driftUpdate(double dt);
    /// One step of the pizza lanes: every period a lane is drawn and the next free one after it (never the
    /// drawn one) gets a pizza.
    void pizzaUpdate(PizzaLanes& lanes, double dt);
    /// The lava wave once made, or null.
    const std::shared_ptr<LavaWave>& lavaWave() const { return lava_; }
    /// The mole sets: the two lanes', the platform's and the challenge's, while in the game.
    MoleHoleSet* laneMoles(std::size_t lane) const;
    MoleHoleSet* platformMoles() const;
    MoleHoleSet* challengeMoleSet() const;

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
    static Ring ringPieces(bool insane);
    void ringFirstBurst(const std::shared_ptr<Ring>& ring);
    void ringSecondBurst(const std::shared_ptr<Ring>& ring);
    void ringThirdBurst(const std::shared_ptr<Ring>& ring);
    void ringFourthBurst(const std::shared_ptr<Ring>& ring);
    Action ringBuildEntry(const std::shared_ptr<Ring>& ring);
    void addRingUpdate(double delay, const std::shared_ptr<Ring>& ring);
    void madeReturningCarrier(const Carrier& carrier, HoldsBurst holds);
    static std::shared_ptr<GroundGenerator> makeClimbGenerator(double x, int molesEvery);
    Action fullCarriers(std::vector<Carrier> carriers, CarrierLoad load);
    Action laserCarrierTo(double toX);
    Action queueWeapons(std::vector<QueuedWeapon> queue);
    /// Two waves of three copters each, a gunner from the left and a plain one from the right by turns.
    void copterWave();
    std::shared_ptr<GroundGenerator> makeDriftGenerator(double yRatio, int molesEvery);
    void addDriftUpdate(double delay);
    Action giveARandomTap();
    Action aCatapultThatWalksToTheEdge();
    static Action conveyerAcross(bool fromLeft);
    Action lavaWaveEntry(const std::shared_ptr<LavaWave>& lava);
    void addLavaWaveUpdate(double delay, const std::shared_ptr<LavaWave>& lava);
    void addSuicideStream(double delay, const std::shared_ptr<LavaWave>& lava);
    Action moleLanesEntry();
    Action molePlatformEntry();
    Action moleBlockEntry(int numMoles);
    Action moleChallengeEntry(int par, double challengeTime);

    Action volcanoPathEntry();
    Action openingClimbEntry();
    Action openingAltarsEntry();
    Action openingFireBallSpotsEntry();
    Action openingPizzasEntry();

    std::vector<eng::Ref<GroundSet>> volcanoPath_;
    /// World y of the neck's and the top block's first rows, read when the path is made.
    double neckTopY_ = 0;
    double topBlockTopY_ = 0;
    std::vector<std::shared_ptr<Ring>> rings_;
    std::shared_ptr<LavaWave> lava_;
    std::shared_ptr<GroundGenerator> climbLeft_;
    std::shared_ptr<GroundGenerator> climbRight_;
    std::shared_ptr<GroundGenerator> driftTop_;
    std::shared_ptr<GroundGenerator> driftBottom_;
    std::shared_ptr<PizzaLanes> pizzaLanes_;
    /// The middle lane's first tile, the lanes' mole sets, the platform's and the challenge's.
    eng::Ref<SafeGround> lastGround_;
    std::vector<eng::Ref<MoleHoleSet>> laneMoles_;
    eng::Ref<MoleHoleSet> platformMoles_;
    eng::Ref<MoleHoleSet> challengeMoles_;
};

}  // namespace game
