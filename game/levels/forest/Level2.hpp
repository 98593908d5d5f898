#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/framework/ClassRef.hpp"
#include "game/levels/Level.hpp"

namespace game {

class RunawayMan;
class Wave;

/// The Forest chapter: a chase up through the forest. The camera climbs for most of it; three times the
/// villain flees ahead in his small saucer; pizza robots, catapults, carriers, laser robots, snakes, copter
/// waves, a formation of space robots and two challenges come between; the flying saucer ends it.
///
/// Each burst is written by a function of its own (writeBurst dispatches them by number); the entry
/// functions below are shared between bursts. Screen-placed enemies (carriers, snakes, the man) take view
/// pixels; everything else is placed in the world at the entry's point.
class Level2 : public Level {
  public:
    static constexpr int BURSTS = 21;
    static constexpr double W = 160;
    static constexpr double H = 240;
    /// The climb of the opening, and the seconds it takes to reach it.
    static constexpr double OPENING_VELOCITY = -50;
    static constexpr double OPENING_VELOCITY_TIME = 2;
    /// Rows of the forest trail, in pixels up the world from its mark.
    static constexpr double TRAIL_ROW = 40;
    /// The pizzas of the let-them-pass challenge walk far enough to leave the view.
    static constexpr double CROSSING = 1000;
    /// A carrier reaches its end point in this many seconds.
    static constexpr double CARRIER_GLIDE = 1;
    /// The laser carriers' robots fire this long and charge this long; their rest differs per burst.
    static constexpr double LASER_FIRE = 0.25;
    static constexpr double LASER_CHARGE = 0.5;
    /// Seconds the music fades at the boss's burst.
    static constexpr double MUSIC_FADE = 2;
    static constexpr const char* MUSIC = "bgm_level2";
    static constexpr const char* MUSIC_INTRO = "bgm_level2_attack";

    /// A chase of the runaway man: his type, life and longest wait between drops, and whether he holds the
    /// burst.
    struct Chase {
        std::int32_t type = 0;
        double life = 100;
        double generationTime = 3;
        HoldsBurst holdsBurst = HoldsBurst::Yes;
    };
    /// One altar of a pair: the weapon its button carries, and its start and end points in world pixels
    /// from the entry's point.
    struct AltarRoute {
        eng::ClassRef weapon{};
        double fromX = 0;
        double fromY = 0;
        double toX = 0;
        double toY = 0;
    };
    /// Two altars that set out together; with a lifetime, each still there that long after dies.
    struct AltarPair {
        AltarRoute first{};
        AltarRoute second{};
        HoldsBurst holdsBurst = HoldsBurst::No;
        double lifetime = 0;
    };
    /// What a carrier's death brings.
    enum class Replacement { None, MiddleLineCarrier };
    /// A three-line carrier of armed pizzas from a view point to a view point; `lines` are the slots loaded
    /// (0 the lowest).
    struct LoadedCarrier {
        double x = 0;
        double y = 0;
        double toX = 0;
        double toY = 0;
        std::vector<int> lines{0, 1, 2};
        HoldsBurst holdsBurst = HoldsBurst::Yes;
        /// At its death (not when it flees) a carrier with only the middle line loaded sets out on its path.
        Replacement replacement = Replacement::None;
    };
    /// A one-slot carrier with a wheelless laser robot firing down the view; `rest` is its resting time.
    struct LaserCarrier {
        double x = 0;
        double y = 0;
        double toX = 0;
        double toY = 0;
        double rest = 1;
    };
    /// A snake head at a view point with its heading and tail; only the head holds the burst.
    struct Snake {
        double x = 0;
        double y = 0;
        double heading = 0;
        std::uint32_t tail = 0;
    };
    /// A chain of catapults: each one's death brings the next to the same point.
    struct CatapultChain {
        double walkDistance = 0;
        int numberOfCatapults = 0;
        double differenceOfWalkDistance = 0;
    };
    /// What stands on the forest trail.
    enum class TrailKind { Pizza, Tree, Catapult, WeaponButton, LaserRight, LaserLeft };
    /// One object of the trail: at the view's left edge + f × the stage width, k rows above the mark.
    struct TrailObject {
        TrailKind kind = TrailKind::Tree;
        double f = 0;
        double k = 0;
        /// The weapon a button carries.
        eng::ClassRef weapon{};
        HoldsBurst holdsBurst = HoldsBurst::No;
    };

    /// The trail's two parts, in creation order.
    static const std::vector<TrailObject>& trailFirstPart();
    static const std::vector<TrailObject>& trailSecondPart();

    std::string chapterTitle() const override { return "Chapter 2"; }
    std::string chapterSubtitle() const override { return "Chase in the Forest"; }
    std::shared_ptr<HoldWeapon> standardHoldWeapon() const override;
    void fillClasses() override;
    void fillThemes() override;
    void fillMinionTimeline() override;
    /// The base step; then the runaway man is forgotten once he is out of the game.
    void update(FingerState& state, double dt) override;

    /// The runaway man made last, while he is in the game; null after.
    RunawayMan* bastardInGame() const;

    // ---- entry functions shared between bursts (each labelled with its arguments for the timeline) ------
    /// The runaway man at the entry's point, kept in `bastard`.
    Action createBastard(Chase chase);
    /// A held armed pizza walking sideways from the entry's point until it stands at world x targetX.
    Action sidePizza(double targetX);
    Action altarPair(AltarPair pair);
    Action loadedCarrier(LoadedCarrier carrier);
    Action laserCarrier(LaserCarrier carrier);
    Action snake(Snake snake);
    /// The first catapult of a chain at the entry's point; it walks walkDistance px.
    Action catapultRepeaterStarter(CatapultChain chain);
    /// The next catapult of a chain at (x, y): it walks walkingBase - catapultsLeft × walkingIncrease px, and
    /// its death brings the one after while any is left.
    std::function<void()> catapultRepeater(double x, double y, double walkingBase, double walkingIncrease,
                                           int catapultsLeft = 0);
    /// Lays a part of the trail measured from markY.
    void layTrail(const std::vector<TrailObject>& part, double viewLeft);

    /// World y of the forest trail's mark, set when the trail's first part is laid.
    double markY = 0;

  protected:
    /// Writes burst n (1 to 21) into the burst being written.
    void writeBurst(int n);

    eng::Ref<RunawayMan> bastard;

  private:
    void burstOpening();
    void burstZavAndTrees();
    void burstSidePizzasAndCatapults();
    void challengeDontKillPizzas();
    void burstAltarsFromTheRight();
    void burstForestTrail();
    void burstSecondChase();
    void burstClearing();
    void burstPizzaLines();
    void burstAltarsBeforeTheChallenge();
    void burstTrespasserChallenge();
    void burstFarAltars();
    void burstCarriersWithPizzas();
    void burstPizzaCarriersPlusOrganizedLasers();
    void burstCarriersWithPizzasAlonsgsideDragons();
    void burstFiveOrganizedLasersOnCarriers();
    void burstThirdChase();
    void burstFourHarderOrganizedLasersOnCarriers();
    void burstLastAltars();
    void burstFinalCarriers();
    void burstSaucer();

    /// Five copters 0.7 s apart on copies of the trail, then the wave's start.
    void copterWave(const std::shared_ptr<Wave>& wave, double x0, double y0, const Trail& trail, int copters);
    /// A pizza of the challenge walking that far down and sideways from the entry's point, held.
    Action crossingPizza(double down, double side);
    void madeCarrier(const LoadedCarrier& carrier);
};

}  // namespace game
